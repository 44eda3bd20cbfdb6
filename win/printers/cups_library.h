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
  decltype(&::cupsAddOption) cupsAddOption;
  decltype(&::cupsServer) cupsServer;
  decltype(&::ippPort) ippPort;
  decltype(&::httpSetTimeout) httpSetTimeout;
  decltype(&::httpConnect2) httpConnect2;
  decltype(&::httpClose) httpClose;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsLastErrorString) cupsLastErrorString;
  decltype(&::cupsGetDests2) cupsGetDests2;
  decltype(&::cupsFreeOptions) cupsFreeOptions;
  decltype(&::cupsFreeDests) cupsFreeDests;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
  decltype(&::cupsEncryption) cupsEncryption;
  decltype(&::cupsCreateJob) cupsCreateJob;
  decltype(&::cupsCancelJob2) cupsCancelJob2;
};

// The library's functions, loaded on the first call and kept until exit;
// null when the library or one of its functions cannot be found, which
// the callers treat as no print server at all.
const CupsFunctions* Cups();

// The file name loaded: libcups.so.2, or $TESSARY_CUPS_LIBRARY, which the
// tests set to stand for a machine without the library.
std::string CupsLibraryName();

}  // namespace win::printers
