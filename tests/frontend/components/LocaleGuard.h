// Sets the user's number format (QLocale's default) for one test and restores
// it afterwards.
#pragma once

#include <QLocale>

namespace pylox::test {

class LocaleGuard {
 public:
  explicit LocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(saved_); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

  // A locale with "," as the decimal separator.
  static QLocale Comma() { return QLocale(QLocale::German, QLocale::Germany); }
  // A locale with "." as the decimal separator.
  static QLocale Point() { return QLocale::c(); }

 private:
  QLocale saved_;
};

}  // namespace pylox::test
