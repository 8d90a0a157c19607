// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The HTML view of the chooser and About dialogs. Every navigation, the first load of a page
// included, is offered to a handler before it happens; the handler may let it go on or stop
// it. Local pages are shown here; a page that cannot be found shows a message in its place.
// A page's pictures come at the screen's density where the page has them.
#pragma once

#include <QTextBrowser>
#include <functional>

class CNavigatingBrowser : public QTextBrowser {
 public:
  explicit CNavigatingBrowser(QWidget* parent = nullptr);

  // Called with the target, resolved against the page shown, before each navigation.
  // Returning false stops the navigation.
  std::function<bool(const QUrl& target)> beforeNavigate;

  // Asks for a navigation as a link would (so it passes through beforeNavigate).
  void Navigate(const QUrl& target) { setSource(target); }

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
  // A picture comes from its "@2x" file beside it on a screen of a finer density, where one
  // exists, so the page's pictures are as sharp as its text.
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void ShowMissing(const QUrl& target);
};
