#pragma once

// The content tab's list: the chosen day's meals, each a header with its planned and consumed
// figures and one row per food item, painted by a delegate from a precomputed layout. A day of
// 48 items costs one model and the rows on screen; the meal totals are summed when the day is
// set, never while painting.

#include "module/diyetisyen/model/plan_rules.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QListView>
#include <QRect>
#include <QSet>
#include <QStyledItemDelegate>
#include <array>
#include <optional>

namespace diyetisyen {

//! One row: a meal's header (with its totals, or the empty text) or one of its items.
struct PlanContentRow
{
    enum Kind { MealHeader, Item };
    Kind kind = MealHeader;
    QJsonObject meal;
    QJsonObject item;
    bool mealEmpty = false;
    bool lastOfMeal = false;
    NutrientTotals planned;
    NutrientTotals consumed;
};

//! The rows of one day, built from the page's lists.
QList<PlanContentRow> planContentRows(const QList<QJsonObject> &ogunler,
                                      const QList<QJsonObject> &items, const QString &groupId);

//! A painted part of a row, placed left to right (mirrored when painted right to left).
struct PlanPart
{
    enum Kind { Box, Text, Icon, Line, Toggle };
    Kind kind = Text;
    QRect rect;
    QString text;
    QColor color;
    QColor fill;
    QColor border;
    int size = 13;
    bool bold = false;
    bool centered = false;
    qreal radius = 0;
    QString icon;
};

struct PlanRowLayout
{
    QList<PlanPart> parts;
    int height = 0;
    //! The detail toggle of an item row; empty when it has none.
    QRect toggle;
    //! The edit and delete buttons of an item, the add button of a meal (open plans only).
    QRect edit;
    QRect remove;
    QRect add;
};

//! Where everything of `row` lies at `width`; `expanded` opens an item's detail box.
PlanRowLayout planRowLayout(const PlanContentRow &row, int width, bool expanded, const QFont &font,
                            bool editable = false);

class PlanContentModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setRows(QList<PlanContentRow> rows);
    const QList<PlanContentRow> &rows() const { return m_rows; }
    void setExpanded(QSet<QString> expanded);
    bool isExpanded(int row) const;
    //! An open plan: rows carry their add, edit and delete buttons.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    PlanRowLayout layoutOf(int row, int width, const QFont &font) const;
    //! `layoutOf`, kept for the width and font until the rows or their state change: the view
    //! and the fitted height ask for every row's height more than once per layout, and the
    //! rows on screen are painted from the layout their height was measured with.
    const PlanRowLayout &keptLayoutOf(int row, int width, const QFont &font) const;
    int heightOf(int row, int width, const QFont &font) const
    {
        return keptLayoutOf(row, width, font).height;
    }
    //! The kept layout when the rows are kept for `width` and `font`; null otherwise (a paint at
    //! another width measures on its own rather than drop what the view measured).
    const PlanRowLayout *keptLayoutAt(int row, int width, const QFont &font) const;

private:
    void forgetHeights();

    QList<PlanContentRow> m_rows;
    QSet<QString> m_expanded;
    bool m_editable = false;
    //! The theme's colours are part of a layout: a kept one holds for the colours it took.
    using ColoursKey = std::array<QRgb, 6>;
    static ColoursKey coloursKey();
    bool keptFor(int width, const QFont &font) const;

    mutable QList<std::optional<PlanRowLayout>> m_layouts;
    mutable int m_layoutsWidth = -1;
    mutable QFont m_layoutsFont;
    mutable ColoursKey m_layoutsColours{};
};

class PlanContentDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    //! The detail toggle of the item row `row` was tapped.
    void toggleRequested(const QString &itemId);
    void editRequested(const QJsonObject &item);
    void removeRequested(const QJsonObject &item);
    void addRequested(const QString &mealId);
};

//! The list itself: as tall as its rows (the page scrolls, not the list).
class PlanContentList final : public QListView
{
    Q_OBJECT
public:
    explicit PlanContentList(QWidget *parent = nullptr);
    PlanContentModel *contentModel() const { return m_model; }
    PlanContentDelegate *contentDelegate() const { return m_delegate; }
    //! The toggle, edit, delete and add buttons of row `row` in the list's coordinates.
    QRect toggleArea(int row) const;
    QRect editArea(int row) const;
    QRect removeArea(int row) const;
    QRect addArea(int row) const;
    void fitHeight();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PlanContentModel *m_model;
    PlanContentDelegate *m_delegate;
    int m_fittedWidth = -1;
};

} // namespace diyetisyen

namespace diyetisyen {

//! The day bar's buttons, painted by one widget: a 90-day plan is one widget, not 90. A tap
//! chooses the day under it.
class PlanDayStrip final : public QWidget
{
    Q_OBJECT
public:
    explicit PlanDayStrip(QWidget *parent = nullptr);
    //! The day labels and identifiers, in the plan's order.
    void setDays(QStringList labels, QStringList ids);
    void setChosen(const QString &id);
    int count() const { return int(m_ids.size()); }
    QString labelAt(int index) const { return m_labels.value(index); }
    QString chosen() const { return m_chosen; }
    //! Where the button of day `index` lies in the strip.
    QRect buttonRect(int index) const;
    QSize sizeHint() const override;

signals:
    void dayChosen(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_labels;
    QStringList m_ids;
    QString m_chosen;
};

} // namespace diyetisyen
