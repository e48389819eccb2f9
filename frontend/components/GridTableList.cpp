// The template list of a table column.
#include "frontend/components/GridTableList.h"

#include <QString>

#include "frontend/components/Misc.h"
#include "frontend/components/Table.h"

namespace pylox {

// allowEnd lets an insertion use i == Count() to append; every other use needs 0 to Count() - 1.
void TGridTableList::CheckIndex(int i, bool allowEnd) const {
  if (i < 0 || i > Count() || (i == Count() && !allowEnd))
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

TGridTable* TGridTableList::GetElements(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  const TIntWrapper& item = fItems[static_cast<size_t>(i)];
  // A reference by identifier is looked up on each call, so it finds whichever table holds that
  // identifier at that moment.
  return item.ByIdentifier ? TGridTable::FindByIdentifier(item.value) : TGridTable::GlobalTable(item.value);
}

void TGridTableList::SetElements(int i, TGridTable* table) {
  CheckIndex(i, false);
  // This stores by global index, replacing any reference by identifier at that position.
  fItems[static_cast<size_t>(i)] = {false, table ? TGridTable::GlobalIndexOf(table) : -1};
}

void TGridTableList::Add(TGridTable* table) { Insert(Count(), table); }

void TGridTableList::Insert(int i, TGridTable* table) {
  CheckIndex(i, true);
  fItems.insert(fItems.begin() + i, {false, table ? TGridTable::GlobalIndexOf(table) : -1});
}

// Appends without a range check, so any index, -1 included, is kept as given.
void TGridTableList::AddByIndex(int globalIndex) { fItems.push_back({false, globalIndex}); }

void TGridTableList::AddByIdent(int identifier) { InsertByIdent(Count(), identifier); }

void TGridTableList::InsertByIdent(int i, int identifier) {
  CheckIndex(i, true);
  fItems.insert(fItems.begin() + i, {true, identifier});
}

void TGridTableList::Delete(int i) {
  CheckIndex(i, false);
  fItems.erase(fItems.begin() + i);
}

const TIntWrapper& TGridTableList::Items(int i) const {
  CheckIndex(i, false);
  return fItems[static_cast<size_t>(i)];
}

int TGridTableList::StreamIdentifier(int i) const {
  // Items raises for an out-of-range i before GetElements could quietly return nullptr.
  const TIntWrapper& item = Items(i);
  if (item.ByIdentifier) return item.value;
  const TGridTable* table = GetElements(i);
  return table ? table->Identifier() : -1;
}

}  // namespace pylox
