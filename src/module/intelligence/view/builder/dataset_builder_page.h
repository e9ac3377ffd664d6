#pragma once

// The intelligence module's query builder: a table sidebar of draggable columns beside four drop
// zones (SELECT, WHERE, ORDER BY, GROUP BY), the app bar's import, export, settings, preview,
// run and save, and the empty state until a main table is chosen. Opened by the saved datasets
// page, empty or on a saved record. Each change redraws only the zones it reaches; the SELECT
// cards are a list view with a delegate, so hundreds of columns stay smooth.

#include "module/intelligence/public/dataset/dataset_api.h"
#include "module/intelligence/view/builder/builder_kit.h"
#include "module/intelligence/view/builder/filter_editor.h"

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QListView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

class QComboBox;
class QPushButton;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace intelligence::builder {

//! The selected columns as rows; the delegate reads each entry from the state.
class SelectedColumnsModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit SelectedColumnsModel(BuilderHost *host, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void resetAll();
    void inserted(int row);
    void removed(int row);
    void changedRow(int row);

private:
    BuilderHost *m_host;
    int m_rows = 0;
};

//! One card per selected column, painted; the alias field is the card's editor.
class SelectedColumnDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SelectedColumnDelegate(BuilderHost *host, QObject *parent = nullptr);
    enum class Part { none, handle, alias, filter, tune, remove };
    //! The part of the card under `pos` (in the row's rectangle `rect`).
    Part partAt(const QRect &rect, int row, const QPoint &pos) const;
    QRect partRect(const QRect &rect, int row, Part part) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    static constexpr int rowHeight = 62;

private:
    bool isPointer(int row) const;
    //! The part as laid out left to right (partRect mirrors it in a right-to-left window).
    QRect ltrPartRect(const QRect &rect, int row, Part part) const;
    //! Draws the card of `index` in `option.rect`, each of its parts.
    void paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   bool editing) const;
    BuilderHost *m_host;
};

//! A quick-choice chip of GROUP BY: its label, purple while the column is grouped.
class QuickChipDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QuickChipDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    //! Text widths by text, for the font they were measured in: a drop lays out every chip,
    //! and shaping hundreds of names again on each drop is most of its cost.
    mutable QHash<QString, int> m_widths;
    mutable QFont m_widthsFont;
};

//! The SELECT cards: presses on a card's parts act, its handle moves it.
class SelectedColumnsView final : public QListView
{
    Q_OBJECT
public:
    SelectedColumnsView(BuilderHost *host, SelectedColumnsModel *model,
                        SelectedColumnDelegate *delegate, QWidget *parent = nullptr);
    //! Opens the alias field of a row (the one open before closes).
    QLineEdit *openAlias(int row);
    QLineEdit *aliasEditor(int row) const;
    //! Moves a row as its handle's drag does.
    void moveRow(int from, int to);
    std::function<void(int)> onFilter;
    std::function<void(int)> onTune;
    std::function<void(int)> onRemove;
    std::function<void(int, int)> onMove;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    BuilderHost *m_host;
    SelectedColumnDelegate *m_delegate;
    QPersistentModelIndex m_open;
};

class DatasetBuilderPage final : public BuilderHost
{
    Q_OBJECT
public:
    //! `dataset`: a saved record ("DatesetReport") to edit, none for a new one; `order` the key
    //! order its payload's text gives.
    explicit DatasetBuilderPage(std::optional<QJsonObject> dataset = std::nullopt,
                                DocumentOrder order = {}, QWidget *parent = nullptr);

    void changed(Change change) override;
    const std::optional<QJsonObject> &dataset() const { return m_dataset; }
    //! The flows of the app bar.
    void chooseMainTable(const QString &table);
    QCoro::Task<> changeMainTable();
    QCoro::Task<> save();
    void run() { runQuery(this); }
    //! The drop handlers of the four zones.
    void dropOnSelect(const DraggedColumn &column);
    void dropOnWhere(const DraggedColumn &column);
    void dropOnOrderBy(const DraggedColumn &column);
    void dropOnGroupBy(const DraggedColumn &column);
    void updateAlias(int row, const QString &text);
    SelectedColumnsView *selectView() const { return m_selectView; }
    //! Removes a card and what belongs to it (its remove button).
    void removeSelected(int row);
    //! Loads the schemas (and the stored query); the error view's retry calls it again.
    QCoro::Task<> load();

private:
    void buildAppBar();
    QWidget *buildEmptyState();
    QWidget *buildMain();
    void refreshAppBar();
    void refreshSidebar();
    void refreshSelect();
    void refreshWhere();
    void refreshOrderBy();
    void refreshGroupBy();
    void showError(const QString &message);
    //! A WHERE rule's type icon and its column, under its SELECT alias when it has one.
    bool ruleLead(QFrame *row, QHBoxLayout *line, const GroupPath &path, int rule);
    void syncQuickChip(int row);
    void fitQuickView();

    std::optional<QJsonObject> m_dataset;
    DocumentOrder m_order;
    FilterEditor m_filters;
    DatasetApi m_api;
    QString m_search;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_appBar = nullptr;
    QLabel *m_titleChip = nullptr;
    QWidget *m_settingsButton = nullptr;
    QComboBox *m_mainChoice = nullptr;
    QWidget *m_errorHolder = nullptr;
    QWidget *m_main = nullptr;
    QLabel *m_mainLabel = nullptr;
    QLineEdit *m_searchField = nullptr;
    QWidget *m_searchClear = nullptr;
    QWidget *m_groups = nullptr;
    QHash<QString, bool> m_expanded;
    DropZone *m_selectZone = nullptr;
    DropZone *m_whereZone = nullptr;
    DropZone *m_orderZone = nullptr;
    DropZone *m_groupZone = nullptr;
    SelectedColumnsModel *m_selectModel = nullptr;
    SelectedColumnsView *m_selectView = nullptr;
    EmptyHint *m_selectHint = nullptr;
    QWidget *m_selectClear = nullptr;
    QWidget *m_whereBody = nullptr;
    QWidget *m_whereMenu = nullptr;
    QWidget *m_whereClear = nullptr;
    QWidget *m_orderBody = nullptr;
    QWidget *m_orderClear = nullptr;
    QWidget *m_groupBody = nullptr;
    QWidget *m_groupClear = nullptr;
    QWidget *m_groupChips = nullptr;
    QStandardItemModel *m_quickModel = nullptr;
    QListView *m_quickView = nullptr;
};

} // namespace intelligence::builder
