#pragma once

// What the locker pages show in place of what they could not load: the reason, with
// "tekrar_dene" under it. Never an empty list that reads as "there is none".

#include <QString>
#include <functional>

class QWidget;

namespace cabinet {

QWidget *loadFailurePanel(const QString &notice, std::function<void()> retry,
                          const QString &objectName);

//! The one-line form of the same inside a form: the reason in red and a "tekrar_dene" button.
QWidget *loadFailureLine(const QString &notice, std::function<void()> retry);

//! The page a locker form shows while its call is out: only a centred spinner.
QWidget *busyPage();

} // namespace cabinet
