// The report reader on any report text. A read ends; every row it keeps has
// as many values as its table has columns, a case's interval table starts
// inside its rows, and a design chart's rows hold no more loads than it has
// diameters.
#include <cstdlib>

#include "frontend/results/ReportReader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void checkTable(const pylox::TReportTable& table) {
  for (const auto& row : table.rows)
    if (row.size() != table.columns.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pylox;
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const TReportContent report = ReadReport(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
  for (const TReportCase& c : report.cases) {
    checkTable(c.results);
    if (c.intervalRow >= static_cast<int>(c.results.rows.size())) std::abort();
    for (const TLoadSettlementTable& t : c.loadSettlement) checkTable(t.table);
  }
  for (const TDesignChartTable& chart : report.designCharts) {
    if (chart.loads.size() != chart.lengths.size()) std::abort();
    for (const auto& row : chart.loads)
      if (row.size() > chart.diameters.size()) std::abort();
  }
  return 0;
}
