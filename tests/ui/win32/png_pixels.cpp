/*
 * Decodes the first frame of an image file through the Windows Imaging Component into one 32-bit
 * BGRA word per pixel, for counting the distinct colours of a screenshot. ReadPng initialises COM
 * on the calling thread, then creates the factory, decoder, frame and format converter in a chain
 * where each step runs only if the one before succeeded. Any failed step leaves the result empty
 * (0 x 0, no pixels). Every object created is released afterwards, and COM is uninitialised only
 * when this call's own initialisation succeeded.
 */
#include "tests/ui/win32/png_pixels.h"

// windows.h first: the codec headers need its types.
#include <windows.h>

#include <wincodec.h>

#include <set>

#include "platform/utf8.h"

namespace lithonote::testing {

// Whole 32-bit words are compared, so two pixels of the same colour but different alpha count as
// two colours.
std::size_t PngPixels::DistinctColours() const {
    return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}

PngPixels ReadPng(const std::string& path) {
    PngPixels png;
    // S_FALSE for an already initialised thread also counts as success and is balanced by the
    // CoUninitialize below; a thread in another apartment mode fails here and is left as it was.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    const std::u16string wide = platform::FromUtf8(path);
    if (SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(reinterpret_cast<LPCWSTR>(wide.c_str()),
                                                     nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA,
                                        WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&png.width, &png.height))) {
        // The stride is width * 4 bytes and the buffer size is pixel count * 4, so a 400 x 170
        // image gives 68000 pixels and 272000 bytes.
        png.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
        if (FAILED(converter->CopyPixels(nullptr, png.width * 4,
                                         static_cast<UINT>(png.pixels.size() * 4),
                                         reinterpret_cast<BYTE*>(png.pixels.data())))) {
            // A failed copy resets the result to the empty one rather than returning half-filled
            // pixels.
            png = {};
        }
    }
    // Released in reverse order of creation; objects from steps that were never reached are still
    // null and are skipped.
    for (IUnknown* object : {static_cast<IUnknown*>(converter), static_cast<IUnknown*>(frame),
                             static_cast<IUnknown*>(decoder), static_cast<IUnknown*>(factory)}) {
        if (object != nullptr) {
            object->Release();
        }
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return png;
}

}  // namespace lithonote::testing
