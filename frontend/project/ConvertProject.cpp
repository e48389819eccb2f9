#include "frontend/project/ConvertProject.h"

#include "frontend/components/Misc.h"
#include "frontend/project/DataUnit.h"
#include "frontend/project/ProjectTables.h"

namespace pylox {

QString ConvertProject(const QString& OldName, const QString& NewName) {
  const int filter = FilterOfFileName(OldName);
  if (filter == 0)
    return QStringLiteral("\"%1\" is not a project file (.px9d, .px8d or .pxd).").arg(OldName);
  TProjectTables tables;
  std::unique_ptr<TProgramData> data = TProgramData::CreateFromFile(tables, OldName, filter);
  // A partly read project is not written: the new file would silently lack
  // what could not be read.
  if (!data->ReadError().isEmpty()) return data->ReadError();
  data->FileName = NewName;
  try {
    data->Save();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

}  // namespace pylox
