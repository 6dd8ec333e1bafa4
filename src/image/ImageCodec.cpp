/*
 * Converts a RepeaterSystem to and from the fixed-layout repeater image: a header with a scrambled
 * password, a model index and a channel-present bitmap, then one area per channel holding a
 * 66-byte channel record followed by that channel's user records. EncodeImage builds the header
 * with BuildHeader, then for each non-empty channel sets its present bit and writes
 * EncodeChannel's record and EncodeUser's records into the area ChannelAreaOffset gives.
 * DecodeImage works in reverse. It takes the model from the header first, because that model's
 * highBand flag is passed to every frequency decode, and then decodes only the channels whose
 * present bit is set. The Record and Flags namespaces are the one map of offsets and bit masks
 * that both directions share.
 */
#include "image/ImageCodec.h"

#include <algorithm>
#include <string>
#include <utility>

#include "image/BitFunctions.h"
#include "image/FreqBand.h"
#include "image/RecordBytes.h"
#include "image/UserRecord.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

namespace Header {  // 14 bytes at the start of the image
// The present map holds one bit per channel index. EncodeImage sets those bits and DecodeImage
// tests them.
constexpr std::size_t Password = kPasswordOffset, ModelIndex = 11, PresentMap = kPresentMapOffset;
constexpr std::size_t PasswordLength = kPasswordLength;
}  // namespace Header

namespace Record {  // 66-byte channel record
// Transmit tuning fills bytes 0..6 and receive tuning fills bytes 10..16. Byte 7 is never written,
// so it stays zero from the zeroed record.
constexpr std::size_t TxReference = 0, TxCount = 2, TxStep = 4, TxFraction = 6;
constexpr std::size_t TxPower = 8;
constexpr std::size_t RxReference = 10, RxCount = 12, RxStep = 14, RxFraction = 16;
constexpr std::size_t Spacing = 17, BroadcastId = 18, MorseRate = 28, BroadcastInterval = 29;
constexpr std::size_t TxTimeout = 30, RemoteCode = 32, BandIndex = 37, Flags38 = 38, Flags39 = 39;
// Both user DCS words take three bytes each and are stored big-endian, unlike the little-endian
// words above.
constexpr std::size_t Name = 40, NameEnd = 55, RxUserDcsWord = 56, TxUserDcsWord = 59;
constexpr std::size_t UserDcsSlot = 62, CourtesyDelay = 64;
constexpr std::size_t BroadcastIdLength = 10, RemoteCodeLength = 5, RemoteCodeRead = 4;
constexpr std::size_t NameLength = 16;  // byte 55 is then zeroed: 15 characters kept
}  // namespace Record

namespace Flags38 {
constexpr std::uint8_t CsqRepeat = 0x20, FanCont = 0x10, CosValid = 0x04;
}  // namespace Flags38

namespace Flags39 {
constexpr std::uint8_t DcsDecode = 0x80, BcAlways = 0x40, CtcssDecode = 0x20;
constexpr std::uint8_t RxUserDcs = 0x10, TxUserDcs = 0x08, PreEmphasis = 0x04;
}  // namespace Flags39

// The scrambler's two masks (even and odd password positions). They must match the
// repeater firmware's, which we have no record of; these are our fixed choice.
constexpr std::uint8_t kPasswordMaskEven = 0x5A;
constexpr std::uint8_t kPasswordMaskOdd = 0xA5;

// A Model that names no row is encoded with band class 0, the class of image index 0
// ("KVR-B0"), which is what its header then carries; decoding gives a consistent pair.
constexpr int kUnknownModelBandClass = 0;

// The Morse rate is stored minus this base, so a rate of 20 becomes the byte 10, and decoding adds
// the base back.
constexpr int kMorseRateBase = 10;
constexpr std::uint32_t kGolayGenerator = 0xC75;  // (23,12) Golay code
// It is ORed above the 9-bit code (at most octal 777, which is 511), so the low nine data bits are
// exactly the code that DcsCodeText reads back.
constexpr std::uint32_t kDcsMarkerBits = 0x800;   // data bits 11..9 are 100

// Identification code: "0".."9" 1..10, "A".."Z" 11..36, "/" 37, any other character its code.
std::uint8_t IdentificationByte(char c) {
    // '7' gives 8 and 'K' gives 21. No digit, capital letter or '/' gives 0, so zero bytes can end
    // the field on decode.
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0' + 1);
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 11);
    if (c == '/') return 37;
    return static_cast<std::uint8_t>(c);
}

// Bytes 38..255 come back as the character of that code, so 8-bit text survives
// unchanged (the GUI shows it as Latin-1).
char IdentificationChar(std::uint8_t b) {
    // This is the inverse of IdentificationByte for digits, capitals and '/'; for example, 21
    // gives 'K'.
    if (b >= 1 && b <= 10) return static_cast<char>('0' + b - 1);
    if (b >= 11 && b <= 36) return static_cast<char>('A' + b - 11);
    if (b == 37) return '/';
    return static_cast<char>(b);
}

// Remote code digits: "0" is 10, any other character its code minus that of "0".
std::uint8_t RemoteCodeByte(char c) {
    // '0' maps to 10 rather than 0 so that a zero byte still ends the code when DecodeChannel
    // reads it back. '5' gives 5.
    if (c == '0') return 10;
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) - '0');
}

char RemoteCodeChar(std::uint8_t b) {
    // This is the inverse of RemoteCodeByte: 10 gives '0' and 5 gives '5'.
    if (b == 10) return '0';
    return static_cast<char>(static_cast<std::uint8_t>(b + '0'));
}

// Three octal digits, most significant first, of the low 9 bits of a DCS word.
std::string DcsCodeText(std::uint32_t word) {
    std::string text(3, '0');
    // Worked example: low bits 0x53 (83) yield 3, then 2, then 1, filled from the right, giving
    // "123". Bits above bit 8 are never read.
    for (int i = 2; i >= 0; --i, word >>= 3) {
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + (word & 7));
    }
    return text;
}

const char* YesNo(bool yes) {
    // The encoder compares fields against these same words, so decoded flags encode back to the
    // same bits.
    return yes ? Words::Yes : Words::No;
}

// One helper serves both the transmit and receive blocks, because the caller passes each block's
// offsets.
void PutSetting(std::uint8_t* record, std::size_t reference, std::size_t count, std::size_t step,
                std::size_t fraction, const SynthesizerSetting& setting) {
    Put16Le(record, reference, setting.referenceWord);
    Put16Le(record, count, setting.countWord);
    Put16Le(record, step, setting.stepWord);
    record[fraction] = setting.fractionByte;
}

// HzToFreqText turns a decoded value outside 100..1000 MHz into "000.000000".
std::string DecodedFrequency(const std::uint8_t* record, std::size_t reference, std::size_t count,
                             std::size_t fraction, bool isRx, bool highBand) {
    return HzToFreqText(DecodeFrequency(Get16Le(record, reference), Get16Le(record, count),
                                        record[fraction], isRx, highBand));
}

// An unknown model name falls back to class 0, which matches the image index 0 that BuildHeader
// writes for it.
int BandClassOf(const std::string& model) {
    const ModelRow* row = FindModel(model);
    return row ? row->bandClass : kUnknownModelBandClass;
}

bool AllZero(const std::uint8_t* bytes, std::size_t length) {
    return std::all_of(bytes, bytes + length, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

// Only the low three bits of each of the first three characters count. So "123" gives octal 123
// (83), a missing character counts as 0, and the data word becomes 0x800 | 83 = 0x853.
std::uint32_t EncodeDcsWord(const std::string& codeText) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint32_t digit =
            i < codeText.size() ? static_cast<std::uint8_t>(codeText[i]) & 7u : 0u;
        code = code * 8 + digit;
    }
    const std::uint32_t data = kDcsMarkerBits | code;
    // Parity: the remainder of data * x^11 divided by the generator polynomial.
    std::uint32_t remainder = data << 11;
    // This is long division over GF(2): each set bit from 22 down to 11 is cleared by XORing in
    // the generator shifted under it, which leaves the remainder in bits 0..10.
    for (int bit = 22; bit >= 11; --bit) {
        if (remainder & (1u << bit)) remainder ^= kGolayGenerator << (bit - 11);
    }
    // The 11 parity bits land in bits 12..22 above the 12 data bits, 23 bits in all. Put24Be
    // stores them in three bytes, and DcsCodeText reads back only bits 0..8.
    return (remainder << 12) | data;
}

void ScramblePassword(std::uint8_t* bytes) {
    if (AllZero(bytes, Header::PasswordLength)) return;  // no password stays ten zero bytes
    // XOR with fixed masks is its own inverse, so DecodeImage calls this same function to
    // descramble. The all-zero check makes an empty password read back as empty text.
    for (std::size_t i = 0; i < Header::PasswordLength; ++i) {
        bytes[i] ^= i % 2 == 0 ? kPasswordMaskEven : kPasswordMaskOdd;
    }
}

// The password is padded with zeros to ten bytes and then scrambled in place. An unknown model
// writes image index 0, and the present map is left zero for EncodeImage to fill.
ImageHeader BuildHeader(const RepeaterSystem& system) {
    ImageHeader header{};
    PutText(header.data(), Header::Password, Header::PasswordLength, system.Password(), 0);
    ScramblePassword(header.data() + Header::Password);
    const ModelRow* row = FindModel(system.Model());
    header[Header::ModelIndex] = static_cast<std::uint8_t>(row ? row->imageIndex : 0);
    return header;
}

// Every byte not written stays zero because the record starts zeroed. Both FreqTextToHz calls run
// before any field is written, and either may throw FrequencyTextError.
ChannelRecord EncodeChannel(const RepeaterChannel& channel, int bandClass) {
    ChannelRecord record{};
    std::uint8_t* r = record.data();
    const auto field = [&channel](ChannelField f) -> const std::string& {
        return channel.Field(f);
    };

    const std::int32_t txHz = FreqTextToHz(field(ChannelField::TxFreq));
    const std::int32_t rxHz = FreqTextToHz(field(ChannelField::RxFreq));
    PutSetting(r, Record::TxReference, Record::TxCount, Record::TxStep, Record::TxFraction,
               EncodeFrequency(txHz, false, bandClass));
    Put16Le(r, Record::TxPower, TextToWord(field(ChannelField::TxPower)));
    PutSetting(r, Record::RxReference, Record::RxCount, Record::RxStep, Record::RxFraction,
               EncodeFrequency(rxHz, true, bandClass));
    // Any text other than Spacing125 is stored as 1, which decodes as Spacing250.
    r[Record::Spacing] = field(ChannelField::Spacing) == Words::Spacing125 ? 0 : 1;

    const std::string& id = field(ChannelField::BroadcastId);
    // At most ten characters are written. A shorter ID leaves zero bytes after it, and those stop
    // DecodeChannel's read.
    for (std::size_t i = 0; i < Record::BroadcastIdLength && i < id.size(); ++i) {
        r[Record::BroadcastId + i] = IdentificationByte(id[i]);
    }
    // A rate of 20 is stored as 10.
    r[Record::MorseRate] =
        static_cast<std::uint8_t>(TextToIntOrZero(field(ChannelField::MorseRate)) - kMorseRateBase);
    r[Record::BroadcastInterval] = TextToByte(field(ChannelField::BroadcastInterval));
    Put16Le(r, Record::TxTimeout, TextToWord(field(ChannelField::TxTimeout)));

    const std::string& remote = field(ChannelField::RemoteCode);
    for (std::size_t i = 0; i < Record::RemoteCodeLength && i < remote.size(); ++i) {
        r[Record::RemoteCode + i] = RemoteCodeByte(remote[i]);
    }
    // The band index comes from the receive frequency and the model's band class, and is 255
    // outside every band.
    r[Record::BandIndex] = BandIndex(rxHz, bandClass);

    std::uint8_t flags38 = 0;
    if (field(ChannelField::CsqRepeat) == Words::Yes) flags38 |= Flags38::CsqRepeat;
    if (field(ChannelField::FanMode) == Words::FanCont) flags38 |= Flags38::FanCont;
    if (field(ChannelField::CosMode) == Words::CosValid) flags38 |= Flags38::CosValid;
    r[Record::Flags38] = flags38;

    std::uint8_t flags39 = 0;
    if (field(ChannelField::BroadcastMode) == Words::BcAlways) flags39 |= Flags39::BcAlways;
    // The user DCS slot and code words are written only when DCS decode is on; otherwise they stay
    // zero. DecodeChannel likewise reads them only when this bit is set.
    if (field(ChannelField::DcsDecode) == Words::Yes) {
        flags39 |= Flags39::DcsDecode;
        if (field(ChannelField::RxUserDcs) == Words::Yes) {
            flags39 |= Flags39::RxUserDcs;
            r[Record::UserDcsSlot] = TextToByte(field(ChannelField::UserDcsSlot));
            Put24Be(r, Record::RxUserDcsWord, EncodeDcsWord(field(ChannelField::RxUserDcsCode)));
        }
        if (field(ChannelField::TxUserDcs) == Words::Yes) {
            flags39 |= Flags39::TxUserDcs;
            Put24Be(r, Record::TxUserDcsWord, EncodeDcsWord(field(ChannelField::TxUserDcsCode)));
        }
    }
    if (field(ChannelField::CtcssDecode) == Words::Yes) flags39 |= Flags39::CtcssDecode;
    if (field(ChannelField::PreEmphasis) == Words::On) flags39 |= Flags39::PreEmphasis;
    r[Record::Flags39] = flags39;

    // The name is padded with spaces to 16 bytes and byte 55 is then zeroed, leaving at most 15
    // characters followed by the zero that TextUpToZero stops at.
    PutText(r, Record::Name, Record::NameLength, field(ChannelField::Name), ' ');
    r[Record::NameEnd] = 0;
    Put16Le(r, Record::CourtesyDelay, TextToWord(field(ChannelField::CourtesyDelay)));
    return record;
}

// A record that is all zero, or whose transmit or receive reference word is zero, sets no field at
// all. highBand is passed to both frequency decodes.
void DecodeChannel(const std::uint8_t* r, RepeaterChannel& channel, bool highBand) {
    if (AllZero(r, kChannelRecordSize) || Get16Le(r, Record::TxReference) == 0 ||
        Get16Le(r, Record::RxReference) == 0) {
        return;
    }
    const auto set = [&channel](ChannelField f, std::string text) {
        channel.SetField(f, std::move(text));
    };
    set(ChannelField::TxFreq, DecodedFrequency(r, Record::TxReference, Record::TxCount,
                                               Record::TxFraction, false, highBand));
    set(ChannelField::RxFreq, DecodedFrequency(r, Record::RxReference, Record::RxCount,
                                               Record::RxFraction, true, highBand));
    set(ChannelField::TxPower, std::to_string(Get16Le(r, Record::TxPower)));
    set(ChannelField::Spacing, r[Record::Spacing] == 0 ? Words::Spacing125 : Words::Spacing250);

    std::string id;
    // The read stops at the first zero byte or after ten bytes.
    for (std::size_t i = 0; i < Record::BroadcastIdLength && r[Record::BroadcastId + i] != 0; ++i) {
        id += IdentificationChar(r[Record::BroadcastId + i]);
    }
    set(ChannelField::BroadcastId, id);
    set(ChannelField::MorseRate, std::to_string(r[Record::MorseRate] + kMorseRateBase));
    set(ChannelField::BroadcastInterval, std::to_string(r[Record::BroadcastInterval]));
    set(ChannelField::TxTimeout, std::to_string(Get16Le(r, Record::TxTimeout)));
    set(ChannelField::CourtesyDelay, std::to_string(Get16Le(r, Record::CourtesyDelay)));

    // A field whose bit is clear gets the other word (BcActive, Off or No), so each of these
    // fields is set whatever the flags hold.
    const std::uint8_t flags39 = r[Record::Flags39];
    set(ChannelField::BroadcastMode,
        flags39 & Flags39::BcAlways ? Words::BcAlways : Words::BcActive);
    set(ChannelField::CtcssDecode, YesNo(flags39 & Flags39::CtcssDecode));
    set(ChannelField::PreEmphasis, flags39 & Flags39::PreEmphasis ? Words::On : Words::Off);
    set(ChannelField::DcsDecode, YesNo(flags39 & Flags39::DcsDecode));
    // The user DCS fields are read only under DCS decode, mirroring EncodeChannel; otherwise they
    // keep the caller's values.
    if (flags39 & Flags39::DcsDecode) {
        const bool rxUserDcs = flags39 & Flags39::RxUserDcs;
        set(ChannelField::RxUserDcs, YesNo(rxUserDcs));
        if (rxUserDcs) {
            set(ChannelField::UserDcsSlot, std::to_string(r[Record::UserDcsSlot]));
            set(ChannelField::RxUserDcsCode, DcsCodeText(Get24Be(r, Record::RxUserDcsWord)));
        }
        const bool txUserDcs = flags39 & Flags39::TxUserDcs;
        set(ChannelField::TxUserDcs, YesNo(txUserDcs));
        if (txUserDcs) {
            set(ChannelField::TxUserDcsCode, DcsCodeText(Get24Be(r, Record::TxUserDcsWord)));
        }
    }

    std::string remote;
    // At most RemoteCodeRead bytes are read, stopping at a zero byte; byte 10 becomes '0'.
    for (std::size_t i = 0; i < Record::RemoteCodeRead && r[Record::RemoteCode + i] != 0; ++i) {
        remote += RemoteCodeChar(r[Record::RemoteCode + i]);
    }
    set(ChannelField::RemoteCode, remote);

    // The name that follows is read up to the zero the encoder puts in byte 55, so any padding
    // spaces before that byte stay in the text.
    const std::uint8_t flags38 = r[Record::Flags38];
    set(ChannelField::CsqRepeat, YesNo(flags38 & Flags38::CsqRepeat));
    set(ChannelField::FanMode, flags38 & Flags38::FanCont ? Words::FanCont : Words::FanTxOnly);
    set(ChannelField::CosMode, flags38 & Flags38::CosValid ? Words::CosValid : Words::CosCsq);
    set(ChannelField::Name, TextUpToZero(r + Record::Name, Record::NameLength));
}

void EncodeImage(const RepeaterSystem& system, RepeaterImage& buffer) {
    // Built aside and copied at the end, so a frequency error leaves `buffer` untouched.
    RepeaterImage image{};
    ImageHeader header = BuildHeader(system);
    const int bandClass = BandClassOf(system.Model());
    // Each present bit is cleared, then set only for a non-empty channel. An empty channel leaves
    // its whole area zero.
    for (int j = 0; j < RepeaterChannel::kChannelCount; ++j) {
        const auto bit = static_cast<unsigned>(j);
        ClearBit(bit, header.data() + Header::PresentMap);
        const RepeaterChannel& channel = system.Channel(j);
        if (channel.IsEmpty()) continue;
        SetBit(bit, header.data() + Header::PresentMap);
        // A channel area holds its record at offset 0, then kSlotCount user records starting at
        // kUserAreaOffset, each kUserRecordSize bytes apart.
        std::uint8_t* area = image.data() + ChannelAreaOffset(j);
        const ChannelRecord record = EncodeChannel(channel, bandClass);
        std::copy(record.begin(), record.end(), area);
        for (int k = 0; k < RepeaterUser::kSlotCount; ++k) {
            const UserRecord user = EncodeUser(channel.User(k));
            std::copy(user.begin(), user.end(),
                      area + kUserAreaOffset + kUserRecordSize * static_cast<std::size_t>(k));
        }
    }
    // The header is copied in last, once the present map is complete.
    std::copy(header.begin(), header.end(), image.begin());
    buffer = image;
}

// This relies on a reset system, because channels with a clear present bit, and fields the image
// does not describe, are left as they were.
void DecodeImage(RepeaterSystem& system, const RepeaterImage& buffer) {
    ImageHeader header{};
    // It works on a copy because the buffer is const and descrambling happens in place.
    std::copy_n(buffer.begin(), kHeaderSize, header.begin());
    ScramblePassword(header.data() + Header::Password);
    system.SetField(SystemField::Password,
                    TextUpToZero(header.data() + Header::Password, Header::PasswordLength));
    // An image index that names no model row leaves the system's Model field unchanged.
    if (const ModelRow* row = FindModelByImageIndex(header[Header::ModelIndex])) {
        system.SetField(SystemField::Model, row->storedWord);
    }
    // highBand comes from whichever model the system now holds, is false when that model is
    // unknown, and is used for every channel.
    const ModelRow* model = FindModel(system.Model());
    const bool highBand = model != nullptr && model->highBand;

    for (int j = 0; j < RepeaterChannel::kChannelCount; ++j) {
        if (!TestBit(static_cast<unsigned>(j), header.data() + Header::PresentMap)) continue;
        const std::uint8_t* area = buffer.data() + ChannelAreaOffset(j);
        RepeaterChannel& channel = system.MutableChannel(j);
        DecodeChannel(area, channel, highBand);
        // A channel that is still empty after DecodeChannel also has its user records skipped.
        if (channel.IsEmpty()) continue;
        for (int k = 0; k < RepeaterUser::kSlotCount; ++k) {
            const std::uint8_t* record =
                area + kUserAreaOffset + kUserRecordSize * static_cast<std::size_t>(k);
            if (IsEmptyUserRecord(record)) {
                channel.ResetUser(k);  // what DecodeUser does with such a record
                continue;
            }
            // The slot text is set from k after DecodeUser, so it always matches the record's
            // position in the area.
            RepeaterUser& user = channel.MutableUser(k);
            DecodeUser(record, user, k);
            user.SetField(UserField::Slot, RepeaterUser::SlotText(k));
        }
    }
}

}  // namespace kvr
