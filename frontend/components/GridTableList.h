// The template list of a table column (`TGridTableList`; a header of its own here so that the
// column classes need no window headers).
//
// An element refers to a table either by its global table index (position in
// the global table registry, ByIdentifier false) or by its Identifier (true).
// References by identifier are resolved only when used, so templates may be
// created after the tables that name them.
#pragma once

#include <vector>

namespace pylox {

class TGridTable;

struct TIntWrapper {
  bool ByIdentifier = false;
  int value = -1;
  bool operator==(const TIntWrapper&) const = default;
};

class TGridTableList {
 public:
  int Count() const { return static_cast<int>(fItems.size()); }

  // The referenced table, or nullptr when the index is negative or out of
  // range or no table has that identifier.
  TGridTable* GetElements(int i) const;
  // Stores the global index of `table` (nullptr stores -1).
  void SetElements(int i, TGridTable* table);

  void Add(TGridTable* table);  // by global index; nullptr -> -1
  void Insert(int i, TGridTable* table);
  void AddByIndex(int globalIndex);  // a reference by global table index
  void AddByIdent(int identifier);
  void InsertByIdent(int i, int identifier);
  void Delete(int i);
  void Clear() { fItems.clear(); }

  const TIntWrapper& Items(int i) const;
  // The identifier that a definition stream stores for element i: the stored
  // identifier for a reference by identifier, otherwise the referenced
  // table's Identifier, or -1 for no table.
  int StreamIdentifier(int i) const;

  bool operator==(const TGridTableList&) const = default;

 private:
  void CheckIndex(int i, bool allowEnd) const;
  std::vector<TIntWrapper> fItems;
};

}  // namespace pylox
