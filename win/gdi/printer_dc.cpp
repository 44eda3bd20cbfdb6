// Printer device contexts: CreateDC loads the driver module, asks it for the
// page and makes a DC whose device units are the printer's dots.
#include "win/gdi/printer_dc.h"

#include <algorithm>
#include <cstring>

#include "win/kernel/kernel.h"

namespace win::gdi {

namespace {

// A device-mode block is a DEVMODE and at most this many bytes of the
// driver's own; anything larger is not a device-mode block.
constexpr size_t kMaxDriverExtra = 4096;

// How often a long page lets the abort procedure run.
constexpr auto kAbortCheckInterval = std::chrono::milliseconds(40);

std::string ModuleFileName(LPCSTR driver) {
  std::string name(driver);
  if (name.find('.') == std::string::npos) name += ".drv";
  return name;
}

std::vector<unsigned char> CopySettings(const void* initData) {
  std::vector<unsigned char> bytes;
  if (!initData) return bytes;
  const auto* dm = static_cast<const DEVMODE*>(initData);
  const size_t size = std::min<size_t>(dm->dmSize, sizeof(DEVMODE));
  const size_t extra = std::min<size_t>(dm->dmDriverExtra, kMaxDriverExtra);
  bytes.assign(sizeof(DEVMODE) + (dm->dmSize >= sizeof(DEVMODE) ? extra : 0), 0);
  std::memcpy(bytes.data(), dm, size);
  if (dm->dmSize >= sizeof(DEVMODE) && extra > 0) {
    std::memcpy(bytes.data() + sizeof(DEVMODE),
                reinterpret_cast<const unsigned char*>(dm) + dm->dmSize, extra);
  }
  auto* copy = reinterpret_cast<DEVMODE*>(bytes.data());
  copy->dmSize = sizeof(DEVMODE);
  copy->dmDriverExtra = static_cast<UINT>(bytes.size() - sizeof(DEVMODE));
  return bytes;
}

}  // namespace

PrinterDevice::~PrinterDevice() {
  if (output) output->Abort();
  output.reset();
  discarding = true;
  pdf.reset();
  if (module >= 32) FreeLibrary(module);
}

bool AttachPrinterSurface(DeviceContext& dc, cairo_surface_t* surface) {
  const PrinterPage& page = dc.printer->page;
  CairoPtr cr(cairo_create(surface));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
  // One unit is one dot; (0, 0) is the corner of the printable area, and
  // nothing reaches past it.
  cairo_scale(cr.get(), 72.0 / page.dpi, 72.0 / page.dpi);
  cairo_rectangle(cr.get(), page.offsetX, page.offsetY, page.printableWidth, page.printableHeight);
  cairo_clip(cr.get());
  cairo_translate(cr.get(), page.offsetX, page.offsetY);
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
  dc.cr = std::move(cr);
  return true;
}

void NotePrinterCall(DeviceContext& dc, const char* name, std::initializer_list<int> args,
                     std::string_view text) {
  PrinterDevice& device = *dc.printer;
  PrinterCall call;
  call.name = name;
  std::copy_n(args.begin(), std::min<size_t>(args.size(), 4), call.args);
  call.text.assign(text);
  if (dc.font) call.font = dc.font->logFont;
  device.driver->Observe(call);

  if (device.job != JobState::InPage || device.inAbortProc || device.abortProc == NULLPROC) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - device.lastAbortCheck < kAbortCheckInterval) return;
  device.lastAbortCheck = now;
  // When the user cancels, the rest of the page is drawn into nothing.
  KeepPrinting(dc);
}

}  // namespace win::gdi

using win::gdi::DeviceContext;
using win::gdi::PrinterDevice;

HDC CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void* lpInitData) {
  if (!lpszDriver || !*lpszDriver) return 0;
  try {
    auto device = std::make_shared<PrinterDevice>();
    device->module = LoadLibrary(win::gdi::ModuleFileName(lpszDriver).c_str());
    if (device->module < 32) return 0;
    auto entry =
        reinterpret_cast<PRINTERDRIVERPROC>(GetProcAddress(device->module, "TessaryPrinterDriver"));
    device->driver = entry ? entry() : nullptr;
    if (!device->driver) return 0;
    device->device = lpszDevice ? lpszDevice : "";
    device->port = lpszOutput ? lpszOutput : "";
    device->settings = win::gdi::CopySettings(lpInitData);
    if (!device->driver->PageFor(device->device.c_str(), device->port.c_str(), device->devMode(),
                                 device->page)) {
      return 0;
    }
    const win::gdi::PrinterPage& page = device->page;
    if (page.dpi <= 0 || page.printableWidth <= 0 || page.printableHeight <= 0) return 0;
    device->idle.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));

    auto dc = std::make_unique<DeviceContext>();
    dc->printer = device;
    if (!win::gdi::AttachPrinterSurface(*dc, device->idle.get())) return 0;
    dc->horzRes = page.printableWidth;
    dc->vertRes = page.printableHeight;
    dc->logPixels = page.dpi;
    dc->clip.reset(cairo_region_create());
    constexpr int kFar = 1 << 28;
    cairo_rectangle_int_t whole{-kFar, -kFar, 2 * kFar, 2 * kFar};
    cairo_region_union_rectangle(dc->clip.get(), &whole);
    dc->clipBox = win::gdi::PixelBox{-kFar, -kFar, kFar, kFar};
    dc->pen = static_cast<win::gdi::Pen*>(win::gdi::StockObject(BLACK_PEN));
    dc->brush = static_cast<win::gdi::Brush*>(win::gdi::StockObject(WHITE_BRUSH));
    dc->font = static_cast<win::gdi::Font*>(win::gdi::StockObject(SYSTEM_FONT));
    win::gdi::AddSelection(dc->pen);
    win::gdi::AddSelection(dc->brush);
    win::gdi::AddSelection(dc->font);
    const HDC hdc = win::gdi::AddObject(std::move(dc));
    device->hdc = hdc;
    return hdc;
  } catch (...) {
    return 0;
  }
}

// Only printer DCs are made with CreateDC; a job still open is dropped.
BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = win::gdi::FindDC(hdc);
  if (!dc || !dc->printer) return FALSE;
  // The PDF surface goes before the device its bytes would be sent to.
  if (dc->printer->job != win::gdi::JobState::None) win::gdi::AbortPrintDoc(*dc);
  win::gdi::FreeObject(hdc);
  return TRUE;
}
