/*
 * Builds a modal about dialog that stacks the program name in a doubled bold font, the version,
 * the wrapped description and a date label above a single OK button. The date label is left empty
 * here and is filled by ShowModal, so it shows the date of each showing rather than the date the
 * dialog was built.
 */
#include "frontend/ui/About.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace pylox {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QLatin1String(kProgramName), this);
  QFont big = name->font();
  // Doubles whatever size the label's default font has, so the name keeps its proportion to the
  // other labels under any platform font.
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  auto* version = new QLabel(QStringLiteral("Version ") + QLatin1String(kProgramVersion), this);
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(version);
  auto* description = new QLabel(QLatin1String(kProgramDescription), this);
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignCenter);
  layout->addWidget(description);
  fDate = new QLabel(this);
  fDate->setAlignment(Qt::AlignCenter);
  layout->addWidget(fDate);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  setMinimumWidth(380);
}

void TAboutBox::ShowModal() {
  // Read the date at each showing so a dialog built once and kept still shows today's date, in the
  // user's locale long form.
  fDate->setText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
  exec();
}

}  // namespace pylox
