#include "shell/error_box.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "shell/box_items.h"
#include "shell/host_suites.h"
#include "shell/pascal_string.h"
#include "shell/resource_ids.h"
#include "sl_guard.h"

namespace stormlace {

namespace {

// User data of the error dialog: the message in the first 256 bytes, the code text in the
// last 16, each zero-terminated within its part.
struct ErrorText {
    char message[256];
    char code[16];
};
static_assert(sizeof(ErrorText) == 272, "the error dialog's text block is 272 bytes");

constexpr int32_t kCodeTextLimit = 255;     // characters of a code text read from the list
constexpr int32_t kLastListIndex = 0x7FFF;  // a list that never ends is still left here

enum class ErrorDialogItem : int32_t { Ok = 1, Message = 2, Code = 3 };

// Reads entry `index` of the error list into `buffer` (`limit` characters + terminator);
// a missing entry reads as "".
SLErr readEntry(const SLMessageData& message, int32_t index, char* buffer, int32_t limit) {
    buffer[0] = 0;
    const SLErr error =
        gAdmBasic->GetIndexString(message.self, kErrorStrings, index, buffer, limit);
    buffer[limit] = 0;
    return error;
}

// The code a code text of the list stands for, or none when a number cannot be read. Numbers
// act as signed 16-bit values; other texts are four-character codes.
std::optional<SLErr> tableCode(const char* codeText) {
    char text[256] = {};
    std::snprintf(text, sizeof text, "%s", codeText);
    const bool isNumber = text[0] == '-' || (text[0] >= '0' && text[0] <= '9');
    const unsigned char* pascal = toPascal(text);
    if (pascal == nullptr) return std::nullopt;
    if (!isNumber) {
        return static_cast<SLErr>(
            (static_cast<uint32_t>(pascal[1]) << 24) | (static_cast<uint32_t>(pascal[2]) << 16) |
            (static_cast<uint32_t>(pascal[3]) << 8) | static_cast<uint32_t>(pascal[4]));
    }
    if (gUser == nullptr) return std::nullopt;
    SLReal value = 0.0f;
    if (gUser->StringToReal(pascal, &value) != 0 || !std::isfinite(value)) return std::nullopt;
    // Toward zero, then the low 16 bits. fmod keeps values far outside the int range defined.
    const double truncated = value > 0.0f ? std::floor(static_cast<double>(value))
                                          : std::ceil(static_cast<double>(value));
    const auto low = static_cast<int32_t>(std::fmod(truncated, 65536.0));
    return static_cast<SLErr>(static_cast<int16_t>(static_cast<uint16_t>(low & 0xFFFF)));
}

// Signed decimal for codes within -65536 .. 65535, else the four characters.
void writeCodeText(SLErr code, char (&codeText)[16]) {
    const auto upper = static_cast<uint32_t>(code) >> 16;
    if (upper == 0 || upper == 0xFFFF) {
        unsigned char number[256] = {};
        if (gUser != nullptr && gUser->RealToString(static_cast<SLReal>(code), 0, number) == 0) {
            const char* text = fromPascal(number);
            std::snprintf(codeText, sizeof codeText, "%s", text);
        } else {
            std::snprintf(codeText, sizeof codeText, "%d", static_cast<int>(code));
        }
        return;
    }
    const auto bits = static_cast<uint32_t>(code);
    codeText[0] = static_cast<char>((bits >> 24) & 0xFF);
    codeText[1] = static_cast<char>((bits >> 16) & 0xFF);
    codeText[2] = static_cast<char>((bits >> 8) & 0xFF);
    codeText[3] = static_cast<char>(bits & 0xFF);
    codeText[4] = 0;
}

SLErr fillErrorDialog(SLDialogRef dialog) {
    useDefaultNotify(dialog, static_cast<int32_t>(ErrorDialogItem::Ok));
    if (gAdmDialog == nullptr || gAdmItem == nullptr) return 0;
    const auto* text = static_cast<const ErrorText*>(gAdmDialog->GetUserData(dialog));
    if (text == nullptr) return 0;
    if (SLItemRef item =
            gAdmDialog->GetItem(dialog, static_cast<int32_t>(ErrorDialogItem::Message)))
        gAdmItem->SetText(item, text->message);
    if (SLItemRef item = gAdmDialog->GetItem(dialog, static_cast<int32_t>(ErrorDialogItem::Code)))
        gAdmItem->SetText(item, text->code);
    return 0;
}

SLErr SLAPI errorDialogInit(SLDialogRef dialog) {
    return slGuard([&] { return fillErrorDialog(dialog); });
}

}  // namespace

void reportError(const SLMessageData& message, SLErr code) {
    if (code == 0 || code == SL_ERR_CANCELLED) return;
    if (gAdmBasic == nullptr || gAdmDialog == nullptr) return;

    char codeText[kCodeTextLimit + 1];
    int32_t index = 1;
    bool matched = false;
    readEntry(message, index, codeText, kCodeTextLimit);
    while (codeText[0] != 0 && index < kLastListIndex) {
        const std::optional<SLErr> listed = tableCode(codeText);
        if (listed && *listed == code) {
            matched = true;
            break;
        }
        index += 2;
        readEntry(message, index, codeText, kCodeTextLimit);
    }

    // Without a match, index is one past the last pair: the entry before it is the message for
    // every code the list does not name.
    ErrorText text{};
    const int32_t messageIndex = matched ? index + 1 : index - 1;
    if (readEntry(message, messageIndex, text.message,
                  static_cast<int32_t>(sizeof text.message) - 1) != 0)
        return;
    writeCodeText(code, text.code);

    gAdmDialog->Modal(message.self, kErrorDialogName, kErrorDialog, SL_DIALOG_MODAL,
                      errorDialogInit, &text);
}

}  // namespace stormlace
