#pragma once

// The design editor's left column: the layers topmost first, each with a drag handle, its
// kind's icon, its name (renamed in place by a double-click), an eye and a padlock; a menu that
// adds a layer of any kind. It changes the design only through the controller.

#include "module/brinvale/view/tasarim/editor_controller.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace brinvale::tasarim {

//! The label of a layer kind in the add menu: the kind's text, the registry's label for a kind
//! the table does not name.
QString layerTypeLabel(const widget::LayerTypeDef &type);

//! The design's layers, topmost first.
class LayersModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, VisibleRole, LockedRole, SelectedRole, IconRole };

    explicit LayersModel(EditorController *controller, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    //! The layer of a row.
    widget::LayerBase *layerAt(int row) const;

private:
    void sync();

    EditorController *m_controller;
    QStringList m_ids;
    //! The layers of the rows, taken anew at every change of the whole document.
    QList<widget::LayerBase *> m_layers;
};

//! Paints a row and takes the clicks on its eye and padlock.
class LayerRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    explicit LayerRowDelegate(EditorController *controller, QObject *parent = nullptr);

    enum class Part { Handle, Icon, Name, Eye, Lock };
    //! Where a part lies in a row's rectangle (mirrored in a right-to-left view).
    static QRect partRect(const QRect &row, Part part, Qt::LayoutDirection direction);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    EditorController *m_controller;
};

//! The list; a row moves only by its handle.
class LayersView : public QListView
{
    Q_OBJECT
public:
    LayersView(EditorController *controller, QWidget *parent = nullptr);

    //! The row a drag from `fromRow` ends at, counted before the row is taken out.
    void dropRow(int fromRow, int toPosition);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int positionAt(const QPoint &point) const;

    EditorController *m_controller;
    std::optional<int> m_dragRow;
    std::optional<int> m_dropPosition;
};

class LayersPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LayersPanel(EditorController *controller, QWidget *parent = nullptr);

    LayersView *list() const { return m_list; }
    LayersModel *model() const { return m_model; }
    QToolButton *addButton() const { return m_add; }
    //! Shown in place of the list while the design has no layers.
    QLabel *emptyHint() const { return m_empty; }

private:
    void sync();

    EditorController *m_controller;
    LayersModel *m_model;
    LayersView *m_list;
    QToolButton *m_add;
    QLabel *m_empty;
    QStackedWidget *m_stack;
};

} // namespace brinvale::tasarim
