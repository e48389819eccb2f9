// What a soil layer keeps when its kind changes: the carried quantities.
//
// A change of kind gives the layer a fresh copy of the new kind's template.
// Every quantity that both the old and the new kind hold (a unit weight, a
// blow count, a cohesion, a rock strength, ...) is carried from the old
// parameter table into the new one, top and bottom; the new kind's other
// columns keep their template defaults. The same rule serves the soil layer
// window (one layer's kind picked by the user) and the change of shaft type
// (every layer converted between drilled-shaft and CFA kinds).
//
//   QStringList lost = LostQuantities(oldKind, *params, newKind);  // ask first
//   const auto carried = TakeQuantities(oldKind, *params, newKind);
//   tables.SetLayerKind(row, newKind);                              // fresh table
//   PutQuantities(carried, *tables.LayerParams(row));
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace pylox {

class TGridTable;

// Column pairs (old kind's column, new kind's column) of the quantities that
// both kinds hold; empty when either kind is outside 1..11.
std::vector<std::pair<int, int>> CarriedColumns(int oldKind, int newKind);

// A carried quantity: its column in the new kind's table and its values at
// the top and the bottom of the layer (integer codes held exactly).
struct TCarriedValue {
  int column;
  long double top;
  long double bottom;
};

// The values of `from` (a table of oldKind) that a change to newKind keeps.
std::vector<TCarriedValue> TakeQuantities(int oldKind, const TGridTable& from, int newKind);
// Writes them into `to` (a fresh table of the new kind): integer columns as
// integers, float columns as floats; other columns are left as they are.
void PutQuantities(const std::vector<TCarriedValue>& values, TGridTable& to);

// The names (column headings) of the old table's columns that the change
// would reset: not carried, and holding a value other than the column's
// default at the top or the bottom. Empty when nothing entered is lost.
QStringList LostQuantities(int oldKind, const TGridTable& from, int newKind);

// The kind a layer takes on a change of shaft type: to a CFA pile (cfa true)
// sand becomes sand for CFA piles and every other drilled-shaft kind clay for
// CFA piles; to a drilled shaft the CFA kinds become sand and clay. A kind
// that already belongs to the new shaft type is returned unchanged.
int KindForShaftType(int kind, bool cfa);

}  // namespace pylox
