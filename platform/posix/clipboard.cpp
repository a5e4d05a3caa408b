#include "platform/clipboard.h"

namespace lithonote::platform {
namespace {

// No desktop to share it with: one clipboard for the whole process.
class TProcessClipboard final : public TClipboard {
  public:
    std::u16string LN_CDECL Text() override { return text_; }
    void LN_CDECL SetText(const std::u16string& text) override { text_ = text; }

  private:
    std::u16string text_;
};

}  // namespace

TClipboard& SystemClipboard() {
    static TProcessClipboard clipboard;
    return clipboard;
}

}  // namespace lithonote::platform
