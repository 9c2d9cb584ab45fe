#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <stdexcept>
#include <thread>

#include "process.h"

namespace kmscale::test_process {

const bool kFileSizeLimits = false;
const char* const kNullDevice = "NUL";
const std::vector<std::string> kStandardOutputPaths;

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
  return text;
}

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + " failed, error " +
                           std::to_string(::GetLastError()));
}

// One argument of a command line as the C runtime and CommandLineToArgvW split it back: quoted
// when it is empty or holds a blank or a quote; inside quotes, a quote is escaped with a backslash,
// and backslashes double only where a quote follows them.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      quoted.append(2 * backslashes + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  quoted += L'"';
  return quoted;
}

// The test's environment with the given variables set, as a block of NUL-ended "NAME=value" texts.
std::wstring EnvironmentBlock(const std::vector<std::string>& added) {
  std::vector<std::wstring> variables;
  for (const std::string& variable : added) variables.push_back(Wide(variable));
  auto name = [](const std::wstring& variable) {
    std::wstring upper = variable.substr(0, variable.find(L'=', 1));
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    return upper;
  };
  std::wstring block;
  wchar_t* inherited = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = inherited; *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring variable(entry);
    bool replaced = false;
    for (const std::wstring& other : variables)
      replaced = replaced || name(other) == name(variable);
    if (!replaced) block += variable + L'\0';
  }
  ::FreeEnvironmentStringsW(inherited);
  for (const std::wstring& variable : variables) block += variable + L'\0';
  block += L'\0';
  return block;
}

// Reads a pipe to its end.
void ReadAll(HANDLE pipe, std::string& text) {
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
    text.append(buffer, got);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  if (options.fileSizeLimit) throw std::runtime_error("no file-size limit on Windows");
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!::CreatePipe(&outRead, &outWrite, &inheritable, 0)) Fail("CreatePipe");
  if (!::CreatePipe(&errRead, &errWrite, &inheritable, 0)) Fail("CreatePipe");
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  const HANDLE input = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inheritable, OPEN_EXISTING, 0, nullptr);
  // ">>": standard output appending to a file instead of the pipe, which then stays empty.
  HANDLE appended = INVALID_HANDLE_VALUE;
  if (!options.appendOutputTo.empty()) {
    appended = ::CreateFileW(Wide(options.appendOutputTo).c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (appended == INVALID_HANDLE_VALUE) Fail("CreateFileW");
  }

  const std::wstring application = Wide(program);
  std::wstring commandLine = Quoted(application);
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(Wide(argument));
  std::wstring environment = EnvironmentBlock(options.environment);
  const std::wstring folder = Wide(options.workingFolder);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = appended != INVALID_HANDLE_VALUE ? appended : outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION child{};
  const BOOL started =
      ::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                       folder.empty() ? nullptr : folder.c_str(), &startup, &child);
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  ::CloseHandle(input);
  if (appended != INVALID_HANDLE_VALUE) ::CloseHandle(appended);
  if (!started) {
    ::CloseHandle(outRead);
    ::CloseHandle(errRead);
    Fail("CreateProcessW");
  }

  // Both pipes read together, so that a child filling one of them never waits on the other.
  ProcessResult result;
  std::thread errReader([&] { ReadAll(errRead, result.err); });
  ReadAll(outRead, result.out);
  errReader.join();
  ::CloseHandle(outRead);
  ::CloseHandle(errRead);

  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(child.hProcess, &status);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  result.status = static_cast<int>(status);
  return result;
}

}  // namespace kmscale::test_process
