// The about box (program name, version, description, date).
#pragma once

#include <QDialog>

class QLabel;

namespace pylox {

inline const char* const kProgramName = "PYLOX";
inline const char* const kProgramVersion = "2023.9.01";
inline const char* const kProgramDescription =
    "A program for analyzing the axial capacity and short-term settlement of drilled shafts under axial loading.";

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  // Shows the box modally with today's date.
  void ShowModal();

 private:
  QLabel* fDate = nullptr;
};

}  // namespace pylox
