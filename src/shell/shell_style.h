#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace shell {

//! A bold, centred heading line.
QLabel *headingLabel(const QString &text, QWidget *parent = nullptr);
//! A centred, wrapping text.
QLabel *textLabel(const QString &text, QWidget *parent = nullptr);
//! An empty red line for a form's refusal; hidden until it has a text.
QLabel *errorLabel(QWidget *parent = nullptr);

} // namespace shell
