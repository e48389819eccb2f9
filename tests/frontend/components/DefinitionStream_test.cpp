// The column-definition stream ("Col" property): encoding, the
// layout per column kind, the older forms, and errors.
#include <gtest/gtest.h>

#include "tests/frontend/components/QtPrinters.h"

#include <QSignalSpy>

#include <cstring>

#include "frontend/components/DefinitionStream.h"
#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"
#include "tests/frontend/components/ErrorOf.h"
#include "tests/frontend/components/TestTables.h"

namespace pylox {
namespace {

using test::ErrorOf;

// Each int is narrowed to char, so values above 127, such as 0xFE, are stored as their low byte.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

// The writer's output is checked byte for byte, then read back value by value in write order. The
// stream carries no names, so reads must follow the same sequence as the writes.
TEST(DefinitionStream, ValueEncoding) {
  TWriter w;
  w.WriteInteger(5);
  w.WriteInteger(-2);
  // The integers differ in magnitude and sign, so the expected bytes cover more than one encoded
  // size.
  w.WriteInteger(300);
  w.WriteInteger(70000);
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  w.WriteListBegin();
  w.WriteString(QStringLiteral("ab"));
  // A null QString is written inside the list and read back at 458 as an empty QString.
  w.WriteString(QString());
  w.WriteListEnd();
  w.WriteFloat(1.0L);
  EXPECT_EQ(w.Bytes(), Bytes({2, 5,                       //
                              2, 0xFE,                    //
                              3, 0x2C, 0x01,              //
                              4, 0x70, 0x11, 0x01, 0x00,  //
                              9, 8,                       //
                              1,                          //
                              20, 2, 0, 0, 0, 'a', 'b',   //
                              18, 0, 0, 0, 0,             //
                              0,                          //
                              5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  TReader r(w.Bytes());
  EXPECT_EQ(r.ReadInteger(), 5);
  EXPECT_EQ(r.ReadInteger(), -2);
  EXPECT_EQ(r.ReadInteger(), 300);
  EXPECT_EQ(r.ReadInteger(), 70000);
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_FALSE(r.ReadBoolean());
  r.ReadListBegin();
  // EndOfList reports false while list items remain and true once both strings are read.
  // ReadListEnd then consumes the end marker.
  EXPECT_FALSE(r.EndOfList());
  EXPECT_EQ(r.ReadString(), QStringLiteral("ab"));
  EXPECT_EQ(r.ReadString(), QString());
  EXPECT_TRUE(r.EndOfList());
  r.ReadListEnd();
  EXPECT_EQ(r.ReadFloat(), 1.0L);
  // After the last value AtEnd is true. Any further read throws, and ErrorOf catches it and
  // returns its message.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(ErrorOf([&] { r.ReadInteger(); }), QStringLiteral("Stream read error"));
}

TEST(DefinitionStream, ExtendedFloatsRoundTripExactly) {
  // EXPECT_EQ compares with ==, so -0.0 and 0.0 pass either way. The sign of zero is only checked
  // by the memcmp branch below. The values 1e-4000 and 1e4000 need the extended exponent range.
  for (long double v : {0.0L, -0.0L, 1.0L, -2.5L, 0.1L, 224.8089237L, 1e-4000L, 1e4000L, 3.1415926535897932385L}) {
    unsigned char bytes[10];
    ExtendedToBytes(v, bytes);
    EXPECT_EQ(BytesToExtended(bytes), v);
    // Only where long double has a 64-bit mantissa and at least 10 bytes is the native memory
    // compared with the stored bytes. Elsewhere only the round trip is checked.
    if (sizeof(long double) >= 10 && std::numeric_limits<long double>::digits == 64) {
      unsigned char native[sizeof(long double)] = {};
      std::memcpy(native, &v, sizeof v);
      EXPECT_EQ(std::memcmp(native, bytes, 10), 0);  // the x87 layout
    }
  }
}

TEST(DefinitionStream, OtherStringTagsAreRead) {
  // Strings stored under several different tags all come back through ReadString, and ReadFloat
  // also accepts an integer value.
  TReader r(Bytes({6, 2, 'h', 'i', 12, 1, 0, 0, 0, 0xE9, 18, 1, 0, 0, 0, 0x3A, 0x04, 3, 0x10, 0x00}));
  EXPECT_EQ(r.ReadString(), QStringLiteral("hi"));
  EXPECT_EQ(r.ReadString(), QString::fromUtf8("é"));
  EXPECT_EQ(r.ReadString(), QString(QChar(0x043A)));
  EXPECT_EQ(r.ReadFloat(), 16);  // an integer where a float is expected
  // A lone value of the wrong kind gives "Invalid property value", not the "Stream read error"
  // raised when data runs out.
  TReader bad(Bytes({9}));
  EXPECT_EQ(ErrorOf([&] { bad.ReadInteger(); }), QStringLiteral("Invalid property value"));
}

// Every definition of `a` equals that of `b`.
void ExpectSameDefinitions(const TGridTable& a, const TGridTable& b) {
  // Columns are compared by the address of their class object, then by their common properties,
  // then by the properties of their kind. Kinds outside the dynamic_cast chain get only the common
  // checks.
  ASSERT_EQ(a.ColCount(), b.ColCount());
  for (int i = 0; i < a.ColCount(); ++i) {
    SCOPED_TRACE(i);
    const TColumn* x = a.GetColumn(i);
    const TColumn* y = b.GetColumn(i);
    // An ASSERT here returns from the whole helper, so a class mismatch also skips every later
    // column. Once the classes match, each cast of y below succeeds whenever the cast of x does.
    ASSERT_EQ(&x->ClassType(), &y->ClassType());
    EXPECT_EQ(x->Heading(), y->Heading());
    EXPECT_EQ(x->Visible(), y->Visible());
    EXPECT_EQ(x->SameGroup(), y->SameGroup());
    if (auto* e = dynamic_cast<const TEnumColumn*>(x)) {
      EXPECT_EQ(e->Names(), dynamic_cast<const TEnumColumn*>(y)->Names());
    } else if (auto* n = dynamic_cast<const TIntColumn*>(x)) {
      auto* m = dynamic_cast<const TIntColumn*>(y);
      EXPECT_EQ(n->Default(), m->Default());
      EXPECT_EQ(n->Minimum(), m->Minimum());
      EXPECT_EQ(n->Maximum(), m->Maximum());
    } else if (auto* f = dynamic_cast<const TFloatColumn*>(x)) {
      auto* g = dynamic_cast<const TFloatColumn*>(y);
      EXPECT_EQ(f->TopDepth(), g->TopDepth());
      EXPECT_EQ(f->UnitsString(), g->UnitsString());
      EXPECT_EQ(f->Default(), g->Default());
    } else if (auto* t = dynamic_cast<const TTableColumn*>(x)) {
      auto* u = dynamic_cast<const TTableColumn*>(y);
      // Template entries are compared both by stored identifier and by the table each one resolves
      // to.
      ASSERT_EQ(t->Templates().Count(), u->Templates().Count());
      for (int k = 0; k < t->Templates().Count(); ++k) {
        EXPECT_EQ(t->Templates().StreamIdentifier(k), u->Templates().StreamIdentifier(k));
        EXPECT_EQ(t->Templates().GetElements(k), u->Templates().GetElements(k));
      }
    } else if (auto* s = dynamic_cast<const TStringColumn*>(x)) {
      auto* v = dynamic_cast<const TStringColumn*>(y);
      EXPECT_EQ(s->Default(), v->Default());
      EXPECT_EQ(s->MinWidth(), v->MinWidth());
    }
  }
}

// One column of each kind is saved and loaded into a copy that already has two rows. The test then
// checks for a single change signal, equal definitions, columns filled to the row count, and
// identical bytes when the copy is saved again.
TEST(DefinitionStream, EveryKindReadsBack) {
  TGridTable source;
  TGridTable tmpl;
  // The identifier lets the table column store a reference to this template by number.
  tmpl.SetIdentifier(7001);
  auto* e = source.AddColumn<TEnumColumn>();
  e->SetHeading({"Kind", "second line", QString::fromUtf8("ünïcode")});
  e->SetNames({"a", "b"});
  e->SetSameGroup(true);
  auto* i = source.AddColumn<TIntColumn>();
  i->SetHeading({"Count"});
  i->SetDefault(-7);
  i->SetMinimum(-1000);
  // A maximum close to the int limit checks that large integers survive the round trip.
  i->SetMaximum(2147483600);
  i->SetVisible(false);
  auto* top = source.AddColumn<TFloatColumn>();
  top->SetTopDepth(true);
  top->SetUnitsString(QStringLiteral("L2"));
  auto* f = source.AddColumn<TFloatColumn>();
  f->SetHeading({"Depth"});
  f->SetUnitsString(QStringLiteral("F/L2^2"));
  f->SetDefault(0.1L);
  auto* t = source.AddColumn<TTableColumn>();
  t->Templates().SetElements(0, &tmpl);
  // A null template entry must also round-trip, as ExpectSameDefinitions compares the resolved
  // elements.
  t->Templates().SetElements(1, nullptr);
  auto* s = source.AddColumn<TStringColumn>();
  s->SetDefault(QStringLiteral("text"));
  s->SetMinWidth(2.25L);

  const QByteArray bytes = source.SaveColDefinition();
  TGridTable copy;
  copy.SetRowCount(2);
  // Loading all six columns emits OnMajorChange exactly once, not once per column.
  QSignalSpy major(&copy, &TGridTable::OnMajorChange);
  copy.LoadColDefinition(bytes);
  EXPECT_EQ(major.count(), 1);
  ExpectSameDefinitions(source, copy);
  EXPECT_EQ(copy.GetColumn(0)->Count(), 2);  // columns are filled to RowCount
  // Saving again gives identical bytes, so loading keeps everything that saving writes.
  EXPECT_EQ(copy.SaveColDefinition(), bytes);

  // The layout of the first column: count, code, heading list, Visible,
  // SameGroup, names list.
  TReader r(bytes);
  // The stream starts with the column count, here 6, and each column then starts with its class
  // code: 0 enumeration, 1 integer, 2 float, and 3 table, as read at 611.
  EXPECT_EQ(r.ReadInteger(), 6);
  EXPECT_EQ(r.ReadInteger(), 0);
  r.ReadListBegin();
  EXPECT_EQ(r.ReadString(), QStringLiteral("Kind"));
  EXPECT_EQ(r.ReadString(), QStringLiteral("second line"));
  EXPECT_EQ(r.ReadString(), QString::fromUtf8("ünïcode"));
  r.ReadListEnd();
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
  r.ReadListBegin();
  EXPECT_EQ(r.ReadString(), QStringLiteral("a"));
  EXPECT_EQ(r.ReadString(), QStringLiteral("b"));
  r.ReadListEnd();
  // The integer column: code, common part, default, minimum, maximum.
  EXPECT_EQ(r.ReadInteger(), 1);
  r.ReadListBegin();
  EXPECT_EQ(r.ReadString(), QStringLiteral("Count"));
  r.ReadListEnd();
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_EQ(r.ReadInteger(), -7);
  EXPECT_EQ(r.ReadInteger(), -1000);
  EXPECT_EQ(r.ReadInteger(), 2147483600);
  // The first float column: top-depth flag, marker, units code, default.
  EXPECT_EQ(r.ReadInteger(), 2);
  r.ReadListBegin();
  r.ReadListEnd();
  // The Visible and SameGroup flags are skipped.
  r.ReadBoolean();
  r.ReadBoolean();
  EXPECT_TRUE(r.ReadBoolean());
  // This marker string comes before the units code. Without it the reader takes the older form,
  // which has no default, as OlderFloatForm shows.
  EXPECT_EQ(r.ReadString(), QStringLiteral("FLOATCOLUMN2"));
  EXPECT_EQ(r.ReadString(), QStringLiteral("L2"));
  // This column never had a default set, so 0 is stored.
  EXPECT_EQ(r.ReadFloat(), 0);
}

// A table column is written as the common part, a marker, and then a list holding the identifier
// of each template.
TEST(DefinitionStream, TableColumnWritesTemplateIdentifiers) {
  TGridTable tmpl;
  tmpl.SetIdentifier(7002);
  TGridTable source;
  auto* t = source.AddColumn<TTableColumn>();
  t->Templates().SetElements(0, &tmpl);
  TReader r(source.SaveColDefinition());
  EXPECT_EQ(r.ReadInteger(), 1);
  EXPECT_EQ(r.ReadInteger(), 3);
  r.ReadListBegin();
  r.ReadListEnd();
  r.ReadBoolean();
  r.ReadBoolean();
  EXPECT_EQ(r.ReadString(), QStringLiteral("FLEXCOLUMN2"));
  r.ReadListBegin();
  EXPECT_EQ(r.ReadInteger(), 7002);
  r.ReadListEnd();
}

// D's stored definition holds twelve entries, yet loading keeps eleven. ExpectSameDefinitions
// asserts equal counts, so D itself also has eleven entries.
TEST(DefinitionStream, LayerTableKeepsElevenTemplatesAfterLoading) {
  auto tables = test::MakeLayerTables();
  // D's definition as stored: twelve template entries, the last -1.
  TWriter w;
  tables->D->WriteCol(w);
  TGridTable loaded;
  loaded.LoadColDefinition(w.Bytes());
  auto* layerData = loaded.Column<TTableColumn>(2);
  ASSERT_NE(layerData, nullptr);
  EXPECT_EQ(layerData->Templates().Count(), 11);
  // Entry 6 has identifier 4 and entry 7 resolves to template 31, so an entry's position and its
  // identifier differ.
  EXPECT_EQ(layerData->Templates().StreamIdentifier(6), 4);
  EXPECT_EQ(layerData->Templates().GetElements(6), tables->Template(4));
  EXPECT_EQ(layerData->Templates().GetElements(7), tables->Template(31));
  ExpectSameDefinitions(*tables->D, loaded);
}

// The column is loaded naming identifier 7003 before any table has that identifier.
TEST(DefinitionStream, TemplatesMayBeLoadedAfterTheTableNamingThem) {
  TWriter w;
  w.WriteInteger(1);
  w.WriteInteger(3);
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  w.WriteString(QStringLiteral("FLEXCOLUMN2"));
  w.WriteListBegin();
  w.WriteInteger(7003);
  w.WriteListEnd();
  TGridTable table;
  table.LoadColDefinition(w.Bytes());
  auto* column = table.Column<TTableColumn>(0);
  // Nothing resolves yet. Once tmpl takes identifier 7003, the same call returns it, so the lookup
  // happens when GetElements is called, not during loading.
  EXPECT_EQ(column->Templates().GetElements(0), nullptr);
  TGridTable tmpl;
  tmpl.SetIdentifier(7003);
  EXPECT_EQ(column->Templates().GetElements(0), &tmpl);
}

// The older float form ends with the units code: no marker follows the top-depth flag, and no
// default follows the units. The loaded default is 0.
TEST(DefinitionStream, OlderFloatForm) {
  TWriter w;
  w.WriteInteger(1);
  w.WriteInteger(2);
  w.WriteListBegin();
  w.WriteString(QStringLiteral("Depth"));
  w.WriteListEnd();
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  w.WriteBoolean(false);             // top-depth flag
  w.WriteString(QStringLiteral("L2"));  // the units code, no default
  TGridTable t;
  t.LoadColDefinition(w.Bytes());
  auto* f = t.Column<TFloatColumn>(0);
  EXPECT_EQ(f->UnitsString(), QStringLiteral("L2"));
  EXPECT_EQ(f->Default(), 0);
}

// An older table column after an enumeration column of three names.
QByteArray OldTableForm(bool withEnum, bool withString) {
  // An optional enumeration column with three names is followed by a table column in the older
  // form. The table column may carry a marker without the trailing 2 and ends with a placeholder
  // 0, whose last byte the test overwrites.
  TWriter w;
  w.WriteInteger(withEnum ? 2 : 1);
  if (withEnum) {
    w.WriteInteger(0);
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteBoolean(true);
    w.WriteBoolean(false);
    w.WriteListBegin();
    for (const char* n : {"x", "y", "z"}) w.WriteString(QString::fromLatin1(n));
    w.WriteListEnd();
  }
  w.WriteInteger(3);
  w.WriteListBegin();
  w.WriteListEnd();
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  if (withString) w.WriteString(QStringLiteral("FLEXCOLUMN"));
  w.WriteInteger(0);  // global table index T
  return w.Bytes();
}

TEST(DefinitionStream, OlderTableForm) {
  TGridTable first;  // some table at a known global index
  // The patch writes t0 into the final byte of the stream. The assert keeps t0 below 128 so it
  // fits that signed byte.
  const int t0 = TGridTable::GlobalIndexOf(&first);
  auto patch = [t0](QByteArray bytes) {
    bytes[bytes.size() - 1] = static_cast<char>(t0);  // the int8 value of T
    return bytes;
  };
  ASSERT_LT(t0, 128);
  {
    TGridTable t;
    // With the marker present and the hardwired button off, the table gets one entry per
    // enumeration name, each by identifier 1, 2 or 3.
    t.SetHardwiredButton(false);
    t.LoadColDefinition(patch(OldTableForm(true, true)));
    const TGridTableList& list = t.Column<TTableColumn>(1)->Templates();
    ASSERT_EQ(list.Count(), 3);
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(list.Items(k).ByIdentifier);
      EXPECT_EQ(list.Items(k).value, k + 1);  // identifiers 1, 2, 3
    }
  }
  {
    TGridTable t;
    // Without the marker and with the hardwired button on, all three entries point to the table at
    // global index T.
    t.SetHardwiredButton(true);
    t.LoadColDefinition(patch(OldTableForm(true, false)));
    const TGridTableList& list = t.Column<TTableColumn>(1)->Templates();
    ASSERT_EQ(list.Count(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(list.GetElements(k), &first);  // all by global index T
  }
  {
    TGridTable t;
    // With no enumeration column before it, the table column gets a single entry.
    t.LoadColDefinition(patch(OldTableForm(false, true)));
    const TGridTableList& list = t.Column<TTableColumn>(0)->Templates();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetElements(0), &first);
  }
}

TEST(DefinitionStream, Errors) {
  TGridTable t;
  // An empty stream and a value of the wrong kind in place of the count give the same message.
  EXPECT_EQ(ErrorOf([&] { t.LoadColDefinition(QByteArray()); }), QStringLiteral("Error reading column count"));
  EXPECT_EQ(ErrorOf([&] { t.LoadColDefinition(Bytes({8})); }), QStringLiteral("Error reading column count"));
  // This stream's column code names no column class.
  EXPECT_EQ(ErrorOf([&] { t.LoadColDefinition(Bytes({2, 1, 2, 9})); }),
            QStringLiteral("Error Column Class not defined"));
  // A good first column, then a truncated second one.
  TGridTable source;
  source.AddColumn<TIntColumn>();
  source.AddColumn<TStringColumn>()->SetDefault(QStringLiteral("abc"));
  QByteArray bytes = source.SaveColDefinition();
  // Removing the last four bytes cuts into the string column's data. The integer column still
  // loads, and the error names column 1 and passes on the reader's own message.
  bytes.chop(4);
  EXPECT_EQ(ErrorOf([&] { t.LoadColDefinition(bytes); }),
            QStringLiteral("Error occured when creating column 1: Stream read error"));
  // A value of the wrong kind.
  QByteArray wrong = source.SaveColDefinition();
  wrong[4] = 9;  // the heading list start becomes "true"
  EXPECT_EQ(ErrorOf([&] { t.LoadColDefinition(wrong); }),
            QStringLiteral("Error occured when creating column 0: Invalid property value"));
  EXPECT_THROW(t.LoadColDefinition(wrong), EReadError);
}

}  // namespace
}  // namespace pylox
