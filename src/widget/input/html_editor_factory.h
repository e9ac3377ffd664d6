#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace widget {

//! What a form's rich-text box reports: its whole HTML after every change the user makes.
using HtmlChange = std::function<void(const QString &html)>;

//! Makes the rich-text box of a form: `initialHtml` in it, `onChange` told of every change, the
//! box `height` high.
using HtmlEditorFactory = std::function<QWidget *(const QString &initialHtml, HtmlChange onChange,
                                                  int height, QWidget *parent)>;

//! The program's rich-text editor (`web::HtmlEditorWidget`); the assembly installs it, since the
//! widget layer does not link the web engine. Until one is installed (tests) a form gets a
//! plain text box ("htmlEditor", a `QPlainTextEdit`) that reports its text the same way.
void installHtmlEditor(HtmlEditorFactory factory);
//! The installed editor, or the plain text box.
QWidget *createHtmlEditor(const QString &initialHtml, HtmlChange onChange, int height,
                          QWidget *parent = nullptr);

} // namespace widget
