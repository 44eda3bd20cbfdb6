// libcups, loaded when a printer is first asked for instead of at exec: it
// brings some thirty further libraries (TLS, Kerberos, service discovery)
// that starting the main window has no use for. The headers still give
// the types and constants.
#pragma once

#include <cups/cups.h>

#include <string>

namespace win::printers {

// The functions the printers layer calls, under their own names.
struct CupsFunctions {
  decltype(&::cupsServer) cupsServer;
  decltype(&::ippPort) ippPort;
  decltype(&::cupsEncryption) cupsEncryption;
  decltype(&::cupsUser) cupsUser;
  decltype(&::httpConnect2) httpConnect2;
  decltype(&::httpSetTimeout) httpSetTimeout;
  decltype(&::httpShutdown) httpShutdown;
  decltype(&::httpClose) httpClose;
  decltype(&::httpAssembleURIf) httpAssembleURIf;
  decltype(&::cupsSendRequest) cupsSendRequest;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsGetResponse) cupsGetResponse;
  decltype(&::cupsLastErrorString) cupsLastErrorString;
  decltype(&::ippNewRequest) ippNewRequest;
  decltype(&::ippDelete) ippDelete;
  decltype(&::ippLength) ippLength;
  decltype(&::ippAddString) ippAddString;
  decltype(&::ippAddInteger) ippAddInteger;
  decltype(&::ippAddBoolean) ippAddBoolean;
  decltype(&::ippFindAttribute) ippFindAttribute;
  decltype(&::ippGetInteger) ippGetInteger;
  decltype(&::ippGetStatusCode) ippGetStatusCode;
  decltype(&::cupsGetDests2) cupsGetDests2;
  decltype(&::cupsFreeDests) cupsFreeDests;
};

// The library's functions, loaded on the first call and kept until exit;
// null when the library or one of its functions cannot be found, which
// the callers treat as no print server at all.
const CupsFunctions* Cups();

// The file name loaded: libcups.so.2, or $TESSARY_CUPS_LIBRARY, which the
// tests set to stand for a machine without the library.
std::string CupsLibraryName();

}  // namespace win::printers
