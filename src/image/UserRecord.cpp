#include "image/UserRecord.h"

#include <algorithm>
#include <string>

#include "image/RecordBytes.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

namespace Offset {  // 18-byte user record
constexpr std::size_t UserId = 0, TxHoldTime = 8, Flags10 = 10, Flags11 = 11;
constexpr std::size_t RxTone = 13, TxTone = 14, AirSeconds = 15, AirMinutes = 16;
constexpr std::size_t UserIdLength = 8;
constexpr std::size_t FirstSettingByte = 8;  // bytes 8..17 all zero: an empty slot
}  // namespace Offset

namespace Flags10 {
constexpr std::uint8_t TxDcs = 0x80, RxDcs = 0x40, ToneInTail = 0x20;
constexpr std::uint8_t RxNotInverted = 0x10, TxNotInverted = 0x08, Active = 0x04;
constexpr std::uint8_t Courtesy = 0x03;
}  // namespace Flags10

namespace Flags11 {
constexpr std::uint8_t TxCsq = 0x80;
}  // namespace Flags11

// Tone bytes: CTCSS tone index + 201, DCS code index + 1.
constexpr int kCtcssToneBase = 201;
constexpr int kDcsCodeBase = 1;

// Courtesy words in the order of their two-bit code.
constexpr const char* kCourtesyByCode[] = {Words::CourtesyNone, Words::Courtesy500,
                                           Words::Courtesy1000, Words::Courtesy1500};

std::uint8_t CourtesyCode(const std::string& courtesy) {
    for (std::uint8_t code = 1; code < 4; ++code) {
        if (courtesy == kCourtesyByCode[code]) return code;
    }
    return 0;
}

// A code that is not in its table gives 200 (CTCSS) or 0 (DCS) once cut to a byte.
std::uint8_t ToneByte(const std::string& type, const std::string& code) {
    if (type == Words::Ctcss) {
        return static_cast<std::uint8_t>(CodeIndex(code, false) + kCtcssToneBase);
    }
    if (type == Words::Dcs)
        return static_cast<std::uint8_t>(CodeIndex(code, true) + kDcsCodeBase);
    return 0;
}

const char* YesNo(bool yes) {
    return yes ? Words::Yes : Words::No;
}

// Code and invert fields of one direction from its tone byte. The encoder never
// writes a DCS byte above 83 or a CTCSS byte above 238; so that decoding never reads
// outside a table, a DCS byte above 83 decodes like 0 (a user-defined code) and a
// CTCSS byte above 238 like one of 200 or less (code and invert left unchanged).
void DecodeTone(std::uint8_t toneByte, bool isDcs, bool notInverted, RepeaterUser& user,
                UserField codeField, UserField invertField) {
    if (isDcs) {
        const int index = toneByte - kDcsCodeBase;
        user.SetField(codeField, index >= 0 && index < kDcsCodeCount ? CodeText(index, true)
                                                                     : kUserDefinedDcsMarker);
        user.SetField(invertField, YesNo(!notInverted));
        return;
    }
    const int index = toneByte - kCtcssToneBase;
    if (index < 0 || index >= kCtcssToneCount) return;
    user.SetField(codeField, CodeText(index, false));
    user.SetField(invertField, Words::NotApplicable);
}

}  // namespace

bool IsEmptyUserRecord(const std::uint8_t* record) {
    return std::all_of(record + Offset::FirstSettingByte, record + kUserRecordSize,
                       [](std::uint8_t b) { return b == 0; });
}

UserRecord EncodeUser(const RepeaterUser& user) {
    UserRecord record{};
    std::uint8_t* bytes = record.data();
    if (user.IsEmpty()) {
        PutText(bytes, Offset::UserId, Offset::UserIdLength, user.Field(UserField::UserId), 0);
        return record;
    }
    PutText(bytes, Offset::UserId, Offset::UserIdLength, user.Field(UserField::UserId), ' ');
    Put16Le(bytes, Offset::TxHoldTime, TextToWord(user.Field(UserField::TxHoldTime)));

    const std::string& txType = user.Field(UserField::TxType);
    const std::string& rxType = user.Field(UserField::RxType);
    std::uint8_t flags = 0;
    if (txType == Words::Dcs) flags |= Flags10::TxDcs;
    if (rxType == Words::Dcs) flags |= Flags10::RxDcs;
    if (user.Field(UserField::ToneInTail) == Words::Yes) flags |= Flags10::ToneInTail;
    if (user.Field(UserField::RxInvert) == Words::No) flags |= Flags10::RxNotInverted;
    if (user.Field(UserField::TxInvert) == Words::No) flags |= Flags10::TxNotInverted;
    if (user.Field(UserField::Active) == Words::Yes) flags |= Flags10::Active;
    flags |= CourtesyCode(user.Field(UserField::Courtesy));
    bytes[Offset::Flags10] = flags;
    if (txType == Words::Csq) bytes[Offset::Flags11] = Flags11::TxCsq;

    bytes[Offset::RxTone] = ToneByte(rxType, user.Field(UserField::RxCode));
    bytes[Offset::TxTone] = ToneByte(txType, user.Field(UserField::TxCode));
    bytes[Offset::AirSeconds] = TextToByte(user.Field(UserField::AirSeconds));
    // High byte first, and read back the same way: the byte order of the airtime
    // counter is the repeater's, and one order both ways keeps the value intact.
    Put16Be(bytes, Offset::AirMinutes, TextToWord(user.Field(UserField::AirMinutes)));
    return record;
}

void DecodeUser(const std::uint8_t* record, RepeaterUser& user, int slot) {
    if (IsEmptyUserRecord(record)) {
        user.Reset(slot);
        return;
    }
    const std::uint8_t flags = record[Offset::Flags10];
    user.SetField(UserField::Slot, RepeaterUser::SlotText(slot));
    user.SetField(UserField::UserId, TextUpToZero(record + Offset::UserId, Offset::UserIdLength));
    user.SetField(UserField::Active, YesNo(flags & Flags10::Active));

    const bool rxDcs = flags & Flags10::RxDcs;
    user.SetField(UserField::RxType, rxDcs ? Words::Dcs : Words::Ctcss);
    DecodeTone(record[Offset::RxTone], rxDcs, flags & Flags10::RxNotInverted, user,
               UserField::RxCode, UserField::RxInvert);

    if (record[Offset::Flags11] & Flags11::TxCsq) {
        user.SetField(UserField::TxType, Words::Csq);
        user.SetField(UserField::TxInvert, Words::NotApplicable);
    } else {
        const bool txDcs = flags & Flags10::TxDcs;
        user.SetField(UserField::TxType, txDcs ? Words::Dcs : Words::Ctcss);
        DecodeTone(record[Offset::TxTone], txDcs, flags & Flags10::TxNotInverted, user,
                   UserField::TxCode, UserField::TxInvert);
    }

    user.SetField(UserField::Courtesy, kCourtesyByCode[flags & Flags10::Courtesy]);
    user.SetField(UserField::TxHoldTime, std::to_string(Get16Le(record, Offset::TxHoldTime)));
    user.SetField(UserField::ToneInTail, YesNo(flags & Flags10::ToneInTail));
    user.SetField(UserField::AirMinutes, std::to_string(Get16Be(record, Offset::AirMinutes)));
    user.SetField(UserField::AirSeconds, std::to_string(record[Offset::AirSeconds]));
}

}  // namespace kvr
