// The component-stream value encoding in which a grid table's column
// definitions (its "Col" property) are stored: a sequence of typed
// values, each a one-byte tag followed by its data, little-endian.
//
//   tag  value            data
//   0    end of list      -
//   1    list start       -
//   2    8-bit integer    1 byte
//   3    16-bit integer   2 bytes
//   4    32-bit integer   4 bytes
//   5    extended float   10 bytes (80-bit x87 layout: 64-bit mantissa with
//                         explicit integer bit, 15-bit biased exponent, sign)
//   6    short string     1-byte length + 8-bit characters
//   8    false            -
//   9    true             -
//   12   long string      4-byte length + 8-bit characters
//   18   wide string      4-byte length + UTF-16 code units
//   19   64-bit integer   8 bytes (read only)
//   20   UTF-8 string     4-byte length + UTF-8 bytes
//
// Integers are written in the smallest of tags 2, 3, 4; strings as UTF-8
// (tag 20) when that is shorter than UTF-16, else as tag 18. Reading accepts
// every tag above where its kind is expected; anything else raises
// EReadError "Invalid property value", and reading past the end "Stream read
// error".
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace pylox {

enum class TValueType : std::uint8_t {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaFalse = 8,
  vaTrue = 9,
  vaLString = 12,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
};

class TWriter {
 public:
  void WriteInteger(int value);
  void WriteBoolean(bool value);
  void WriteString(const QString& value);
  void WriteFloat(long double value);
  void WriteListBegin();
  void WriteListEnd();

  const QByteArray& Bytes() const { return fBytes; }

 private:
  void WriteValue(TValueType type);
  void WriteRaw(const void* data, int size);

  QByteArray fBytes;
};

class TReader {
 public:
  explicit TReader(QByteArray bytes);

  int ReadInteger();
  bool ReadBoolean();
  QString ReadString();
  long double ReadFloat();
  void ReadListBegin();
  void ReadListEnd();
  // True when the next value is the end-of-list marker (not consumed).
  bool EndOfList();
  // The tag of the next value (not consumed); raises at the end of the data.
  TValueType NextValue();
  bool AtEnd() const { return fPos >= fBytes.size(); }
  int Position() const { return static_cast<int>(fPos); }

 private:
  TValueType ReadValue();
  void ReadRaw(void* data, int size);
  void CheckValue(TValueType expected);

  QByteArray fBytes;
  qsizetype fPos = 0;
};

// The 80-bit extended layout used by tag 5, independent of the width of the
// platform's long double.
void ExtendedToBytes(long double value, unsigned char out[10]);
long double BytesToExtended(const unsigned char in[10]);

}  // namespace pylox
