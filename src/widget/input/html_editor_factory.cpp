#include "widget/input/html_editor_factory.h"

#include <QPlainTextEdit>

namespace widget {

namespace {

HtmlEditorFactory &installed()
{
    static HtmlEditorFactory factory;
    return factory;
}

} // namespace

void installHtmlEditor(HtmlEditorFactory factory)
{
    installed() = std::move(factory);
}

QWidget *createHtmlEditor(const QString &initialHtml, HtmlChange onChange, int height,
                          QWidget *parent)
{
    if (const HtmlEditorFactory &factory = installed())
        return factory(initialHtml, std::move(onChange), height, parent);
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("htmlEditor"));
    box->setPlainText(initialHtml);
    box->setFixedHeight(height);
    if (onChange)
        QObject::connect(box, &QPlainTextEdit::textChanged, box,
                         [box, onChange] { onChange(box->toPlainText()); });
    return box;
}

} // namespace widget
