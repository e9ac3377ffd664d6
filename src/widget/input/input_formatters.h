#pragma once

// Edit filters of the text fields. Each is a QValidator so that QLineEdit applies it to every
// edit, typed or pasted: a filter either rewrites the text after the edit (and the caret with
// it) or answers Invalid, which makes the field undo the edit and keep text and caret as before.

#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>

namespace widget {

//! Keeps only the characters of an edit that match a one-character pattern; the rest is dropped.
class AllowListFilter : public QValidator
{
    Q_OBJECT
public:
    explicit AllowListFilter(const QString &characterPattern, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    QRegularExpression m_pattern;
};

//! Keeps an edit only while the text still reads as a decimal number being typed: one leading
//! "-", one separator ("." or ","), digits; nothing is ever reformatted.
class DecimalEntryFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    //! The keep-or-undo decision on the text after an edit.
    static bool keeps(const QString &text);
    State validate(QString &input, int &pos) const override;
};

//! Upper-cases the text the Turkish way ("i" → "İ", "ı" → "I"); the caret stays where it was.
class UpperCaseTextFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    //! The text as the field shows it.
    static QString format(const QString &text);
    State validate(QString &input, int &pos) const override;
};

//! A mask such as "##/##/####": every "#" takes one decimal digit, anything else is dropped,
//! and a separator of the mask appears only once the digit after it is typed.
class MaskTextInputFormatter : public QValidator
{
    Q_OBJECT
public:
    explicit MaskTextInputFormatter(QString mask, QObject *parent = nullptr);
    QString mask() const { return m_mask; }
    //! The masked form of `text`; `pos` moves with the digits before it.
    QString format(const QString &text, int *pos = nullptr) const;
    State validate(QString &input, int &pos) const override;

private:
    QString m_mask;
};

//! Runs several filters in order: each sees the text the previous one left; the first that
//! refuses undoes the edit.
class FormatterChain : public QValidator
{
    Q_OBJECT
public:
    explicit FormatterChain(QList<QValidator *> formatters, QObject *parent = nullptr);
    QList<QValidator *> formatters() const;
    State validate(QString &input, int &pos) const override;

private:
    QList<QPointer<QValidator>> m_formatters;
};

//! The allow-list of number and money fields followed by `DecimalEntryFormatter`.
QList<QValidator *> decimalEntryFormatters(QObject *parent);

} // namespace widget
