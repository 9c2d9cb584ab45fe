#include "platform/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

namespace kmscale {
namespace {

// A standard output whose pipe another program set to return at once when full (PIPE_NOWAIT):
// the bytes wait for the reader instead of being cut short.
TEST(StandardStreamsTest, NonBlockingPipeGetsEveryByte) {
  const std::wstring name = L"\\\\.\\pipe\\kmscale-streams-" +
                            std::to_wstring(::GetCurrentProcessId()) + L"-" +
                            std::to_wstring(::GetTickCount64());
  const HANDLE reader = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND,
                                           PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 4096,
                                           4096, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  const HANDLE writer = ::CreateFileW(name.c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  ASSERT_TRUE(::SetNamedPipeHandleState(writer, &mode, nullptr, nullptr));
  std::FILE* stream = ::_fdopen(
      ::_open_osfhandle(reinterpret_cast<std::intptr_t>(writer), _O_BINARY | _O_WRONLY), "wb");
  ASSERT_NE(stream, nullptr);

  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  std::string received;
  std::thread reading([&] {
    ::Sleep(300);  // the pipe is full long before
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(reader, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      received.append(buffer, got);
    }
  });
  EXPECT_TRUE(WriteBytes(stream, bytes));
  std::fclose(stream);
  reading.join();
  ::CloseHandle(reader);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes);
}

}  // namespace
}  // namespace kmscale
