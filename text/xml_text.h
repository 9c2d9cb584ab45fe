// Typed texts inside an XML document. A chart number may hold any bytes at all; written through
// here it is always character data, never markup, and the document stays well-formed.
#pragma once

#include <string>
#include <string_view>

namespace kmscale {

// The bytes as XML character data, good both between tags and inside a quoted attribute value:
// "&", "<", ">", '"' and "'" become entity references; tab, line feed and carriage return become
// character references so that a parser hands them back unchanged; every other character that
// XML 1.0 forbids (the other C0 controls, U+FFFE, U+FFFF) becomes U+FFFD, as does each malformed
// piece of UTF-8 (an overlong form, a surrogate, a code past U+10FFFF, a cut-off sequence).
std::string XmlText(std::string_view bytes);

}  // namespace kmscale
