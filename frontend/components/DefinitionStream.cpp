// The component-stream value encoding of column definitions.
#include "frontend/components/DefinitionStream.h"

#include <cmath>
#include <cstring>

#include "frontend/components/Misc.h"

namespace pylox {

namespace {

// Both helpers are noreturn, so the switches below may end in a call to one of them without
// returning a value.
[[noreturn]] void InvalidValue() { throw EReadError(QStringLiteral("Invalid property value")); }
[[noreturn]] void ReadPastEnd() { throw EReadError(QStringLiteral("Stream read error")); }

// Appends the low `size` bytes of value, least significant first, so a 16-bit 0x00C8 with size 2
// becomes C8 00.
template <class T>
void PutLittle(QByteArray& out, T value, int size) {
  for (int i = 0; i < size; ++i) out.append(static_cast<char>((static_cast<unsigned long long>(value) >> (8 * i)) & 0xFF));
}

}  // namespace

// ---------------------------------------------------------------------------

void ExtendedToBytes(long double value, unsigned char out[10]) {
  std::uint64_t mantissa = 0;
  std::uint16_t signExponent = 0;
  // NaN and infinity are handled before frexp, which gives no usable fraction for them; zero skips
  // every branch and keeps mantissa and exponent 0.
  if (std::isnan(value)) {
    signExponent = 0x7FFF;
    mantissa = 0xC000000000000000ULL;
  } else if (std::isinf(value)) {
    signExponent = 0x7FFF;
    mantissa = 0x8000000000000000ULL;
  } else if (value != 0) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    // For 1.0, frexp gives 0.5 with exponent 1, so the mantissa becomes 2^63 with the explicit
    // integer bit set and the biased exponent is 1 - 1 + 16383 = 16383.
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));     // bit 63 set
    int biased = exponent - 1 + 16383;
    // Values below the smallest normal exponent get exponent 0 and a mantissa shifted right by the
    // shortfall; a shift of 64 or more leaves nothing.
    if (biased <= 0) {  // denormal
      const int shift = 1 - biased;
      mantissa = shift < 64 ? mantissa >> shift : 0;
      biased = 0;
    }
    signExponent = static_cast<std::uint16_t>(biased);
  }
  // signbit is used rather than value < 0, so negative zero also gets the sign bit.
  if (std::signbit(value)) signExponent |= 0x8000;
  // Bytes 0 to 7 hold the mantissa little-endian, and bytes 8 and 9 hold the sign and exponent.
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>((mantissa >> (8 * i)) & 0xFF);
  out[8] = static_cast<unsigned char>(signExponent & 0xFF);
  out[9] = static_cast<unsigned char>(signExponent >> 8);
}

long double BytesToExtended(const unsigned char in[10]) {
  std::uint64_t mantissa = 0;
  // Bytes are taken from 7 down to 0, so byte 0 ends up least significant.
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | in[i];
  const std::uint16_t signExponent = static_cast<std::uint16_t>(in[8] | (in[9] << 8));
  const bool negative = (signExponent & 0x8000) != 0;
  const int exponent = signExponent & 0x7FFF;
  long double value;
  if (exponent == 0x7FFF) {
    // Shifting out the integer bit lets infinity be recognised whether or not that bit is set; any
    // remaining fraction bit gives NaN.
    value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                 : std::numeric_limits<long double>::quiet_NaN();
  } else if (exponent == 0) {
    // Exponent 0 uses the fixed denormal scale 2^(-16382-63) and no implied bit.
    value = std::ldexp(static_cast<long double>(mantissa), -16382 - 63);
  } else {
    // The mantissa carries its integer bit, so the value is mantissa × 2^(exponent - 16383 - 63):
    // mantissa 2^63 with exponent 16383 gives 1.0.
    value = std::ldexp(static_cast<long double>(mantissa), exponent - 16383 - 63);
  }
  return negative ? -value : value;
}

// ---------------------------------------------------------------------------

void TWriter::WriteValue(TValueType type) { fBytes.append(static_cast<char>(type)); }

void TWriter::WriteRaw(const void* data, int size) {
  fBytes.append(static_cast<const char*>(data), size);
}

void TWriter::WriteInteger(int value) {
  // The smallest tag that holds the value is chosen: 100 gives tag 2 and one byte, 200 gives tag 3
  // and C8 00, and 40000 gives tag 4 and four bytes.
  if (value >= -128 && value <= 127) {
    WriteValue(TValueType::vaInt8);
    PutLittle(fBytes, static_cast<std::int8_t>(value) & 0xFF, 1);
  } else if (value >= -32768 && value <= 32767) {
    WriteValue(TValueType::vaInt16);
    PutLittle(fBytes, static_cast<std::uint16_t>(value), 2);
  } else {
    WriteValue(TValueType::vaInt32);
    PutLittle(fBytes, static_cast<std::uint32_t>(value), 4);
  }
}

void TWriter::WriteBoolean(bool value) {
  WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteString(const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  // This compares UTF-8 bytes with UTF-16 bytes. "abc" takes 3 against 6, so it is written as
  // UTF-8, while text whose characters need three UTF-8 bytes each goes wide. An empty string
  // gives 0 < 0, which is false, so it is written as tag 18 with length 0.
  if (utf8.size() < value.size() * 2) {
    WriteValue(TValueType::vaUTF8String);
    PutLittle(fBytes, static_cast<std::uint32_t>(utf8.size()), 4);
    fBytes.append(utf8);
  } else {
    WriteValue(TValueType::vaWString);
    // The wide length counts UTF-16 code units, not bytes.
    PutLittle(fBytes, static_cast<std::uint32_t>(value.size()), 4);
    for (QChar c : value) PutLittle(fBytes, c.unicode(), 2);
  }
}

void TWriter::WriteFloat(long double value) {
  WriteValue(TValueType::vaExtended);
  unsigned char bytes[10];
  ExtendedToBytes(value, bytes);
  WriteRaw(bytes, 10);
}

void TWriter::WriteListBegin() { WriteValue(TValueType::vaList); }
void TWriter::WriteListEnd() { WriteValue(TValueType::vaNull); }

// ---------------------------------------------------------------------------

TReader::TReader(QByteArray bytes) : fBytes(std::move(bytes)) {}

void TReader::ReadRaw(void* data, int size) {
  // The check comes before the copy, so a short read throws without moving the position.
  if (fPos + size > fBytes.size()) ReadPastEnd();
  std::memcpy(data, fBytes.constData() + fPos, static_cast<size_t>(size));
  fPos += size;
}

TValueType TReader::ReadValue() {
  std::uint8_t tag = 0;
  ReadRaw(&tag, 1);
  return static_cast<TValueType>(tag);
}

TValueType TReader::NextValue() {
  const TValueType type = ReadValue();
  // Stepping back over the tag means the peek consumes nothing; at the end of the data ReadRaw
  // throws first.
  --fPos;
  return type;
}

// The marker is not consumed, so ReadListEnd must still follow.
bool TReader::EndOfList() { return NextValue() == TValueType::vaNull; }

void TReader::CheckValue(TValueType expected) {
  if (ReadValue() != expected) InvalidValue();
}

int TReader::ReadInteger() {
  switch (ReadValue()) {
    case TValueType::vaInt8: {
      std::int8_t v;
      ReadRaw(&v, 1);
      return v;
    }
    case TValueType::vaInt16: {
      unsigned char b[2];
      ReadRaw(b, 2);
      // Casting through int16 restores the sign, so bytes 38 FF read as -200.
      return static_cast<std::int16_t>(b[0] | (b[1] << 8));
    }
    case TValueType::vaInt32: {
      unsigned char b[4];
      ReadRaw(b, 4);
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                       (static_cast<std::uint32_t>(b[2]) << 16) |
                                       (static_cast<std::uint32_t>(b[3]) << 24));
    }
    case TValueType::vaInt64: {
      unsigned char b[8];
      ReadRaw(b, 8);
      std::uint64_t u = 0;
      for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
      const auto v = static_cast<std::int64_t>(u);
      // Tag 19 is accepted only when the value fits in int, and otherwise raises an invalid value.
      if (v < -2147483648LL || v > 2147483647LL) InvalidValue();
      return static_cast<int>(v);
    }
    default:
      InvalidValue();
  }
}

bool TReader::ReadBoolean() {
  const TValueType type = ReadValue();
  if (type == TValueType::vaTrue) return true;
  if (type == TValueType::vaFalse) return false;
  InvalidValue();
}

QString TReader::ReadString() {
  const TValueType type = ReadValue();
  std::uint32_t length = 0;
  switch (type) {
    case TValueType::vaString: {
      std::uint8_t l;
      ReadRaw(&l, 1);
      // Tag 6 lengths run from 0 to 255, so at most 255 bytes are allocated before the read is
      // checked.
      QByteArray bytes(l, Qt::Uninitialized);
      ReadRaw(bytes.data(), l);
      return QString::fromLatin1(bytes);
    }
    case TValueType::vaLString:
    case TValueType::vaUTF8String: {
      unsigned char b[4];
      ReadRaw(b, 4);
      length = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
      // The check comes before the allocation, so a corrupt 4-byte length raises a read error
      // instead of reserving the claimed size.
      if (fPos + static_cast<qsizetype>(length) > fBytes.size()) ReadPastEnd();
      QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
      ReadRaw(bytes.data(), static_cast<int>(length));
      return type == TValueType::vaLString ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    }
    case TValueType::vaWString: {
      unsigned char b[4];
      ReadRaw(b, 4);
      length = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
      // Each code unit takes two bytes, so the whole run is checked before the loop.
      if (fPos + 2 * static_cast<qsizetype>(length) > fBytes.size()) ReadPastEnd();
      QString text;
      text.reserve(static_cast<qsizetype>(length));
      for (std::uint32_t i = 0; i < length; ++i) {
        unsigned char c[2];
        ReadRaw(c, 2);
        text += QChar(static_cast<char16_t>(c[0] | (c[1] << 8)));
      }
      return text;
    }
    default:
      InvalidValue();
  }
}

long double TReader::ReadFloat() {
  // Peeking lets an integer tag stand where a float is expected: tags 2, 3, 4 and 19 go to
  // ReadInteger, which consumes the tag and raises for any other tag.
  if (NextValue() == TValueType::vaExtended) {
    ReadValue();
    unsigned char bytes[10];
    ReadRaw(bytes, 10);
    return BytesToExtended(bytes);
  }
  return ReadInteger();
}

// A list is bracketed by tag 1 and tag 0; between them, EndOfList tells whether another value
// remains.
void TReader::ReadListBegin() { CheckValue(TValueType::vaList); }
void TReader::ReadListEnd() { CheckValue(TValueType::vaNull); }

}  // namespace pylox
