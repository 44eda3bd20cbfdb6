// The print job on a printer DC: StartDoc, StartPage, EndPage, EndDoc,
// AbortDoc, SetAbortProc and the printer escapes, as Windows 3.1 has them.
#include <cairo-pdf.h>

#include <algorithm>
#include <cstring>

#include "win/gdi/printer_dc.h"
#include "win/kernel/cp1252.h"
#include "win/kernel/kernel.h"

namespace win::gdi {

namespace {

// The PDF goes to the driver's output in pieces this big, with a turn of
// the abort procedure before each, so that a cancel is seen quickly even
// while a large document is being written or uploaded.
constexpr size_t kChunkSize = 32 * 1024;

// Cairo calls this while it writes the PDF. The bytes are only buffered, so output errors and
// cancels are dealt with in Flush, outside cairo. While the surface is being thrown away its
// closing bytes are ignored.
cairo_status_t CollectPdf(void* closure, const unsigned char* data, unsigned int length) {
  auto* device = static_cast<PrinterDevice*>(closure);
  if (!device->discarding) device->pending.insert(device->pending.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Hands the collected bytes to the output; false when the job was dropped
// (by the abort procedure or a failed write).
bool Flush(DeviceContext& dc) {
  PrinterDevice& device = *dc.printer;
  size_t done = 0;
  // 70000 pending bytes go out as 32768, 32768 and 4464. After a false from KeepPrinting the
  // output and the buffer are already gone, so the loop must leave at once.
  while (done < device.pending.size()) {
    if (!KeepPrinting(dc)) return false;
    const size_t length = std::min(kChunkSize, device.pending.size() - done);
    std::string error;
    if (!device.output->Write(device.pending.data() + done, length, error)) {
      DropPrintJob(dc);
      device.job = JobState::Dropped;
      return false;
    }
    done += length;
  }
  device.pending.clear();
  return true;
}

DeviceContext* PrinterDC(HDC hdc) {
  DeviceContext* dc = FindDC(hdc);
  return dc && dc->printer ? dc : nullptr;
}

// The abort procedure's answer, for a driver that waits: the job is not
// dropped here (the driver is in the middle of a call of its output), the
// driver fails the call and the caller drops it.
bool AskAbortProc(HDC hdc) {
  // The DC is looked up by handle on each call, since the output may keep this callback for the
  // whole document; a DC that no longer exists answers as cancelled.
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc) return false;
  PrinterDevice& device = *dc->printer;
  device.lastAbortCheck = std::chrono::steady_clock::now();
  if (device.abortProc == NULLPROC || device.inAbortProc) return true;
  ABORTPROCFN proc = ProcInstanceAbortProc(device.abortProc);
  if (!proc) return true;
  // An abort procedure usually runs a message loop, so the program may draw or print from inside
  // it. The flag makes such nested checks answer "go on" instead of calling the procedure again.
  device.inAbortProc = true;
  const BOOL goOn = proc(hdc, 0);
  device.inAbortProc = false;
  return goOn != 0;
}

}  // namespace

// Without a procedure, or from inside one, printing goes on. After false the job is Dropped and
// device.output is null, so callers must not touch the output. The time stamp also restarts the
// interval NotePrinterCall waits between checks.
bool KeepPrinting(DeviceContext& dc) {
  PrinterDevice& device = *dc.printer;
  device.lastAbortCheck = std::chrono::steady_clock::now();
  if (device.abortProc == NULLPROC || device.inAbortProc) return true;
  ABORTPROCFN proc = ProcInstanceAbortProc(device.abortProc);
  if (!proc) return true;
  device.inAbortProc = true;
  const BOOL goOn = proc(device.hdc, 0);
  device.inAbortProc = false;
  if (goOn) return true;
  DropPrintJob(dc);
  device.job = JobState::Dropped;
  return false;
}

// Leaves job alone: callers set Dropped when EndDoc or AbortDoc must still follow, or None when
// the job is over. Output and PDF may already be null, so a second call does no harm.
void DropPrintJob(DeviceContext& dc) {
  PrinterDevice& device = *dc.printer;
  if (device.output) device.output->Abort();
  device.output.reset();
  // The cairo context holds a reference to the PDF surface. It has to move to the idle surface
  // first, or the reset below would not destroy the PDF while discarding is set, and its last
  // bytes would land in pending later.
  AttachPrinterSurface(dc, device.idle.get());
  device.discarding = true;
  device.pdf.reset();
  device.discarding = false;
  device.pending.clear();
  device.pending.shrink_to_fit();
}

int StartPrintDoc(DeviceContext& dc, LPCSTR docName, LPCSTR output) {
  PrinterDevice& device = *dc.printer;
  // A Dropped job also blocks a new document until EndDoc or AbortDoc has returned the state to
  // None.
  if (device.job != JobState::None) return SP_ERROR;
  const std::string name = docName && *docName ? docName : "Untitled";
  const std::string port = output && *output ? output : device.port;
  std::string error;
  const HDC hdc = device.hdc;
  device.output = device.driver->OpenWaiting(
      device.device.c_str(), port.c_str(), name.c_str(), device.devMode(),
      [hdc] { return AskAbortProc(hdc); }, error);
  if (!device.output) return SP_ERROR;
  const PrinterPage& page = device.page;
  // Cairo sizes PDF pages in points, 72 to the inch: 2550 by 3300 dots at 300 dpi give 612 by 792.
  device.pdf.reset(cairo_pdf_surface_create_for_stream(CollectPdf, &device,
                                                       page.physicalWidth * 72.0 / page.dpi,
                                                       page.physicalHeight * 72.0 / page.dpi));
  if (cairo_surface_status(device.pdf.get()) != CAIRO_STATUS_SUCCESS ||
      !AttachPrinterSurface(dc, device.pdf.get())) {
    DropPrintJob(dc);
    return SP_ERROR;
  }
  cairo_pdf_surface_set_metadata(device.pdf.get(), CAIRO_PDF_METADATA_TITLE,
                                 kernel::Cp1252ToUtf8(name).c_str());
  cairo_pdf_surface_set_metadata(device.pdf.get(), CAIRO_PDF_METADATA_CREATOR, "Tessary");
  device.job = JobState::Started;
  device.lastAbortCheck = std::chrono::steady_clock::now();
  return 1;
}

int EndPrintDoc(DeviceContext& dc) {
  PrinterDevice& device = *dc.printer;
  if (device.job == JobState::None) return SP_ERROR;
  // The output is already gone; this only clears the state so that StartDoc works again, and still
  // reports the failure.
  if (device.job == JobState::Dropped) {
    device.job = JobState::None;
    return SP_ERROR;
  }
  // A page left open is finished as EndPage would do it, so its drawing is kept.
  if (device.job == JobState::InPage) {
    cairo_show_page(dc.cr.get());
    device.job = JobState::Started;
  }
  AttachPrinterSurface(dc, device.idle.get());
  // Finishing makes cairo write the end of the PDF into pending, so it must come before Flush. The
  // KeepPrinting after Flush is the last chance to cancel before Commit.
  cairo_surface_finish(device.pdf.get());
  const bool drawn = cairo_surface_status(device.pdf.get()) == CAIRO_STATUS_SUCCESS;
  if (!drawn || !Flush(dc) || !KeepPrinting(dc)) {
    DropPrintJob(dc);
    device.job = JobState::None;
    return SP_ERROR;
  }
  std::string error;
  const bool committed = device.output->Commit(error);
  // Released before DropPrintJob so that Abort is not called after Commit; the call then only
  // clears away the surface and the buffer.
  device.output.reset();
  DropPrintJob(dc);
  device.job = JobState::None;
  return committed ? 1 : SP_ERROR;
}

// A Dropped job is accepted too: this acknowledges it and returns 1.
int AbortPrintDoc(DeviceContext& dc) {
  PrinterDevice& device = *dc.printer;
  if (device.job == JobState::None) return SP_ERROR;
  DropPrintJob(dc);
  device.job = JobState::None;
  return 1;
}

}  // namespace win::gdi

using win::gdi::DeviceContext;
using win::gdi::JobState;
using win::gdi::PrinterDC;
using win::gdi::PrinterDevice;

int StartDoc(HDC hdc, const DOCINFO* lpdi) {
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc || !lpdi) return SP_ERROR;
  try {
    return win::gdi::StartPrintDoc(*dc, lpdi->lpszDocName, lpdi->lpszOutput);
  } catch (...) {
    return SP_ERROR;
  }
}

int StartPage(HDC hdc) {
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc || dc->printer->job != JobState::Started) return SP_ERROR;
  // An opaque white page, so that inverting shows black on it as on paper.
  cairo_t* cr = dc->cr.get();
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Lifting the clip lets the white reach the margins as well; cairo_restore brings back the
  // printable area for the program's drawing.
  cairo_reset_clip(cr);
  cairo_paint(cr);
  cairo_restore(cr);
  dc->printer->job = JobState::InPage;
  return 1;
}

int EndPage(HDC hdc) {
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc) return SP_ERROR;
  PrinterDevice& device = *dc->printer;
  if (device.job == JobState::Dropped) return SP_ERROR;
  if (device.job != JobState::InPage) return SP_ERROR;
  try {
    cairo_show_page(dc->cr.get());
    if (cairo_surface_status(device.pdf.get()) != CAIRO_STATUS_SUCCESS) {
      win::gdi::DropPrintJob(*dc);
      device.job = JobState::Dropped;
      return SP_ERROR;
    }
    // Set before the two calls below, because either may change the state to Dropped and a later
    // assignment would hide that. A cancel in the first gives SP_APPABORT, one between chunks in
    // Flush gives SP_ERROR.
    device.job = JobState::Started;
    if (!win::gdi::KeepPrinting(*dc)) return SP_APPABORT;
    if (!win::gdi::Flush(*dc)) return SP_ERROR;
  } catch (...) {
    win::gdi::DropPrintJob(*dc);
    device.job = JobState::Dropped;
    return SP_ERROR;
  }
  return 1;
}

int EndDoc(HDC hdc) {
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc) return SP_ERROR;
  try {
    return win::gdi::EndPrintDoc(*dc);
  } catch (...) {
    win::gdi::DropPrintJob(*dc);
    // None rather than Dropped, since EndDoc ends the job even when it fails.
    dc->printer->job = JobState::None;
    return SP_ERROR;
  }
}

int AbortDoc(HDC hdc) {
  DeviceContext* dc = PrinterDC(hdc);
  return dc ? win::gdi::AbortPrintDoc(*dc) : SP_ERROR;
}

// May be called before StartDoc. The procedure stays with the DC from one document to the next
// until it is replaced; NULLPROC turns the checks off.
int SetAbortProc(HDC hdc, FARPROC lpAbortProc) {
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc) return SP_ERROR;
  dc->printer->abortProc = lpAbortProc;
  return 1;
}

// The escapes a printer answers; 0 for any other (not implemented).
int Escape(HDC hdc, int nEscape, int cbInput, LPCSTR lpvInData, void* lpvOutData) {
  DeviceContext* dc = PrinterDC(hdc);
  if (!dc) return 0;
  const win::gdi::PrinterPage& page = dc->printer->page;
  const auto putPoint = [&](int x, int y) {
    if (!lpvOutData) return SP_ERROR;
    POINT point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    // Copied bytewise because the caller's buffer need not be aligned for a POINT.
    std::memcpy(lpvOutData, &point, sizeof point);
    return 1;
  };
  switch (nEscape) {
    case GETPHYSPAGESIZE:
      return putPoint(page.physicalWidth, page.physicalHeight);
    case GETPRINTINGOFFSET:
      return putPoint(page.offsetX, page.offsetY);
    // The input is the 16-bit number of the escape asked about. Keep this list in step with the
    // cases of the switch.
    case QUERYESCSUPPORT: {
      if (!lpvInData || cbInput < 2) return 0;
      int16_t asked;
      std::memcpy(&asked, lpvInData, sizeof asked);
      return asked == GETPHYSPAGESIZE || asked == GETPRINTINGOFFSET || asked == QUERYESCSUPPORT ||
                     asked == SETABORTPROC || asked == ABORTDOC
                 ? 1
                 : 0;
    }
    case SETABORTPROC: {
      // The instance is passed in the input buffer.
      if (!lpvInData || cbInput < static_cast<int>(sizeof(FARPROC))) return SP_ERROR;
      FARPROC proc;
      std::memcpy(&proc, lpvInData, sizeof proc);
      return SetAbortProc(hdc, proc);
    }
    case ABORTDOC:
      return AbortDoc(hdc);
    default:
      return 0;
  }
}
