/*
 * Saves one or more windows as a single PNG. SaveWindowsPng takes each window's screen rectangle,
 * makes a 32-bit top-down DIB the size of their union filled white, repaints each window, and
 * copies its window DC into place; EncodePng then writes that bitmap to the file through WIC. COM
 * is initialised around the encode only, and uninitialised only when that initialisation
 * succeeded. TComRef releases each WIC interface at scope exit, so a step that fails still frees
 * whatever was created before it.
 */
#include "ui/script/window_capture.h"

// windows.h first: the codec headers need its types.
#include <windows.h>

#include <wincodec.h>

#include <utility>

namespace lithonote::ui::win32 {
namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class TComRef {
  public:
    // Starts empty; copying is deleted so that one interface is never released twice.
    TComRef() = default;
    TComRef(const TComRef&) = delete;
    TComRef& operator=(const TComRef&) = delete;
    ~TComRef() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    // Hands the empty slot to a creating call. A pointer already held there would be overwritten
    // without Release.
    Interface** Out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }

  private:
    Interface* pointer_ = nullptr;
};

// The && chain stops at the first step that fails and returns false; the steps must run in this
// order, since each uses what the one before made or set up.
bool EncodePng(HBITMAP bitmap, const std::u16string& path) {
    TComRef<IWICImagingFactory> factory;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(factory.Out())))) {
        return false;
    }
    TComRef<IWICBitmap> source;
    TComRef<IWICStream> stream;
    TComRef<IWICBitmapEncoder> encoder;
    TComRef<IWICBitmapFrameEncode> frame;
    UINT width = 0;
    UINT height = 0;
    // SetPixelFormat takes this in and out: the encoder may replace it with the nearest format it
    // supports. 24-bit BGR matches the source read with its alpha ignored.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    return SUCCEEDED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha,
                                                      source.Out())) &&
           SUCCEEDED(source->GetSize(&width, &height)) &&
           SUCCEEDED(factory->CreateStream(stream.Out())) &&
           SUCCEEDED(stream->InitializeFromFilename(reinterpret_cast<LPCWSTR>(path.c_str()),
                                                    GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.Out(), nullptr)) &&
           SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) &&
           SUCCEEDED(frame->WriteSource(source.Get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
           SUCCEEDED(encoder->Commit());
}

}  // namespace

// One window is a list of one, so both calls take the same checks.
bool SaveWindowPng(void* window, const std::u16string& path) {
    return SaveWindowsPng({window}, path);
}

// Returns false, drawing nothing, when the list is empty or any window is null, no longer exists,
// or has an empty rectangle.
bool SaveWindowsPng(const std::vector<void*>& windows, const std::u16string& path) {
    // Starts as an empty rectangle, so the first union is just the first window's bounds. Windows
    // at (100,100,400,300) and (350,200,600,500) give (100,100,600,500): a 500 by 400 image with
    // the second copied at (250,100).
    RECT all{};
    std::vector<std::pair<HWND, RECT>> placed;
    for (void* handle : windows) {
        HWND window = static_cast<HWND>(handle);
        RECT bounds{};
        if (window == nullptr || !::IsWindow(window) || !::GetWindowRect(window, &bounds) ||
            bounds.right <= bounds.left || bounds.bottom <= bounds.top) {
            return false;
        }
        placed.emplace_back(window, bounds);
        ::UnionRect(&all, &all, &bounds);
    }
    const int width = static_cast<int>(all.right - all.left);
    const int height = static_cast<int>(all.bottom - all.top);
    if (placed.empty() || width <= 0 || height <= 0) {
        return false;
    }
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool saved = false;
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        const RECT area{0, 0, width, height};
        ::FillRect(memory, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        bool copied = true;
        // Each window DC starts at the window's outer corner, frame included, and is copied at its
        // offset from the union's corner. After a failed copy the later windows are still redrawn
        // but not copied, and nothing is saved.
        for (const auto& [window, bounds] : placed) {
            // Painted up to date, children included, before it is read.
            ::RedrawWindow(window, nullptr, nullptr,
                           RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
            HDC source = ::GetWindowDC(window);
            copied = copied && ::BitBlt(memory, bounds.left - all.left, bounds.top - all.top,
                                        bounds.right - bounds.left, bounds.bottom - bounds.top,
                                        source, 0, 0, SRCCOPY) != FALSE;
            ::ReleaseDC(window, source);
        }
        ::SelectObject(memory, old);
        // The bitmap has been taken back out of the memory DC before it is encoded. S_FALSE counts
        // as success and is balanced by CoUninitialize; a failure such as a thread already in
        // another apartment mode skips that call, and the encode is still tried.
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        saved = copied && EncodePng(bitmap, path);
        if (SUCCEEDED(com)) {
            ::CoUninitialize();
        }
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // True only when every window was copied and the PNG was written.
    return saved;
}

}  // namespace lithonote::ui::win32
