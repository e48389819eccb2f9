// Answers the program's questions in place of the user and records what the
// program said.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>

#include "frontend/ui/Prompts.h"

namespace pylox::test {

class TScriptedPrompts : public TUserPrompts {
 public:
  struct Shown {
    TMsgKind kind;
    QString text;
  };

  TScriptedPrompts() : fOverride(*this) {}

  // Answers, used in order; when none is left a message gets Ok (or Cancel
  // for a question) and a file dialog is cancelled.
  std::deque<QMessageBox::StandardButton> buttons;
  std::deque<TOpenFileAnswer> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<QStringList> openFilesAnswers;
  bool viewerOpens = false;  // whether a default viewer takes a document

  QList<Shown> messages;
  QList<TOpenFileRequest> openRequests;
  QList<TSaveFileRequest> saveRequests;
  QStringList viewed;  // documents handed to the viewer

  QStringList texts() const {
    QStringList t;
    for (const Shown& s : messages) t << s.text;
    return t;
  }
  void clear() {
    messages.clear();
    openRequests.clear();
    saveRequests.clear();
    viewed.clear();
  }

  QMessageBox::StandardButton Message(TMsgKind kind, const QString& text,
                                      QMessageBox::StandardButtons offered) override {
    messages.append({kind, text});
    if (!buttons.empty()) {
      const auto b = buttons.front();
      buttons.pop_front();
      return b;
    }
    return offered.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
  }
  TOpenFileAnswer OpenFile(const TOpenFileRequest& request) override {
    openRequests.append(request);
    if (openAnswers.empty()) return {};
    const TOpenFileAnswer a = openAnswers.front();
    openAnswers.pop_front();
    return a;
  }
  QStringList OpenFiles(const TOpenFileRequest& request) override {
    openRequests.append(request);
    if (openFilesAnswers.empty()) return {};
    const QStringList a = openFilesAnswers.front();
    openFilesAnswers.pop_front();
    return a;
  }
  QString SaveFile(const TSaveFileRequest& request) override {
    saveRequests.append(request);
    if (saveAnswers.empty()) return {};
    const QString a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  bool OpenWithViewer(const QString& file) override {
    viewed << file;
    return viewerOpens;
  }

 private:
  TPromptsOverride fOverride;
};

}  // namespace pylox::test
