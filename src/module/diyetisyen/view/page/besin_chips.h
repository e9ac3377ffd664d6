#pragma once

// The chips of the food form: a tag group (one chip per code of a table, chosen ones drawn in
// the group's colour with a check mark) and the removable amount chips of vitamins and
// minerals. A group of a hundred chips is one flow of light painted buttons.

#include "module/diyetisyen/model/plan_helper.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace diyetisyen {

//! One tag chip: its label, drawn chosen or plain.
class BesinChip final : public QAbstractButton
{
    Q_OBJECT
public:
    BesinChip(QString code, const QString &label, QColor color, QWidget *parent = nullptr);
    const QString &code() const { return m_code; }
    void setChosen(bool chosen);
    bool chosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
    QColor m_color;
    bool m_chosen = false;
    mutable QSize m_hint;
};

//! The chips of one table; a tap reports the chip's code (unless read-only).
class BesinChipGroup final : public QWidget
{
    Q_OBJECT
public:
    BesinChipGroup(const LabelTable &table, QColor color, std::function<void(QString)> onTap,
                   QWidget *parent = nullptr);
    //! Draws as chosen the chips whose codes are in `selection`; other codes are not shown.
    void setSelection(const QStringList &selection);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    const QList<BesinChip *> &chips() const { return m_chips; }
    BesinChip *chip(const QString &code) const;

private:
    QList<BesinChip *> m_chips;
    bool m_readOnly = false;
};

//! A vitamin or mineral amount: "label: amount mg", with a delete mark unless read-only.
QWidget *besinAmountChip(const QString &text, QColor color, std::function<void()> onRemove,
                         QWidget *parent = nullptr);

} // namespace diyetisyen
