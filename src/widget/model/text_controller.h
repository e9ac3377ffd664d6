#pragma once

#include <QObject>
#include <QString>

namespace widget {

//! A caller-owned editable text that a field shows and edits; the caller reads or clears the
//! typed text through it.
class TextController : public QObject
{
    Q_OBJECT
public:
    explicit TextController(QString text = {}, QObject *parent = nullptr);

    QString text() const { return m_text; }
    //! Replaces the text; the bound fields show it at once.
    void setText(const QString &text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};

} // namespace widget
