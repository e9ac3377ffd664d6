#pragma once

// What both dataset builder pages compose: the drag payload of a column, the draggable chip, the
// drop zone frame with its highlight, the empty hint, the message bar in each builder's colours,
// and the dialogs both builders open (SQL preview, export, import, a new join, a pointer
// column's columns, column widths and settings) over the shared `DatasetBuilderState`.

#include "module/intelligence/public/dataset/dataset_builder_state.h"

#include <QCoroTask>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QLayout;
class QMimeData;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace intelligence::builder {

using namespace intelligence::dataset;

//! The MIME type of a dragged sidebar column.
inline constexpr QLatin1StringView kColumnMime{"application/x-stravon-dataset-column"};

//! A dragged column: its name and the join it comes through (none: the main table).
struct DraggedColumn
{
    QString column;
    std::optional<QString> joinId;
};
QMimeData *columnMime(const DraggedColumn &column);
std::optional<DraggedColumn> columnFromMime(const QMimeData *mime);
//! The column and its table object in the state: the main table, or the join's aliased copy.
struct ResolvedColumn
{
    ColumnSchema column;
    TableSchema table;
    std::optional<QString> joinId;
};
std::optional<ResolvedColumn> resolve(const DatasetBuilderState &state,
                                      const DraggedColumn &dragged);

//! Where a page redraws after a change: only the views the change reaches.
enum class Change { everything, joins, select, where, orderBy, groupBy, appBar };

//! The page a dialog works for: its state and its redraw.
class BuilderHost : public QWidget
{
    Q_OBJECT
public:
    explicit BuilderHost(const DatasetFlavour &flavour, QWidget *parent = nullptr);
    DatasetBuilderState &state() { return m_state; }
    const DatasetBuilderState &state() const { return m_state; }
    virtual void changed(Change change) = 0;
    //! The message bar: coloured for 2 s (intelligence), default colours for 4 s (CRM).
    void notify(const BuilderNotice &notice);
    void notifyText(const QString &text, NoticeKind kind);

protected:
    DatasetBuilderState m_state;
};

//! A sidebar column as a chip that starts a drag on an ordinary press and move.
class ColumnChip : public QFrame
{
    Q_OBJECT
public:
    ColumnChip(const ColumnSchema &column, DraggedColumn payload, QWidget *parent = nullptr);
    const DraggedColumn &payload() const { return m_payload; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ColumnSchema m_column;
    DraggedColumn m_payload;
    QPoint m_pressAt;
};

//! The placeholder inside an empty zone; tinted while a column hovers over its zone.
class EmptyHint : public QFrame
{
    Q_OBJECT
public:
    EmptyHint(const QString &text, const QColor &colour, QWidget *parent = nullptr);
    void setActive(bool active);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyLook();

    QColor m_colour;
    bool m_active = false;
};

//! One drop zone: a card whose header has an icon badge, a title over a subtitle and trailing
//! actions, then a body. It takes a dragged column when `accepts` says so and highlights over
//! 180 ms while one hovers; a drop hands it to `dropped`.
class DropZone : public QFrame
{
    Q_OBJECT
public:
    DropZone(const QString &objectName, const QString &icon, const QString &title,
             const QColor &colour, QWidget *parent = nullptr);
    void setSubtitle(const QString &text);
    QHBoxLayout *trailing() const { return m_trailing; }
    QVBoxLayout *body() const { return m_body; }
    void setAccepts(std::function<bool(const DraggedColumn &)> accepts)
    {
        m_accepts = std::move(accepts);
    }
    void setDropped(std::function<void(const DraggedColumn &)> dropped)
    {
        m_dropped = std::move(dropped);
    }
    bool isHighlighted() const { return m_hovered; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    //! Told when the highlight starts or ends (the zone's empty hint follows it).
    std::function<void(bool)> onHover;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setHovered(bool hovered);
    //! The card (its highlight `t` from 0 to 1) in `card`.
    void paintFrame(QPainter &painter, double t, QRectF card) const;

    //! What the band drawn last shows.
    struct FrameKey
    {
        QSize size;
        int top = -1;
        int bottom = -1;
        double t = 0;
        qreal ratio = 1;
        bool operator==(const FrameKey &) const = default;
    };
    QPixmap m_frame;
    FrameKey m_frameKey;
    QColor m_colour;
    QLabel *m_subtitle;
    QHBoxLayout *m_trailing;
    QVBoxLayout *m_body;
    std::function<bool(const DraggedColumn &)> m_accepts;
    std::function<void(const DraggedColumn &)> m_dropped;
    QVariantAnimation m_highlight;
    bool m_hovered = false;
};

//! The builders' catalogue text of `key`.
QString T(const char *key, const core::Lang::Args &args = {});

//! A flat icon button with a tooltip.
QToolButton *iconButton(const QString &icon, const QColor &colour, const QString &tooltip,
                        const QString &objectName, std::function<void()> onClick,
                        QWidget *parent = nullptr);
//! A dark monospace panel of read-only text (SQL, JSON), left to right in every language.
QWidget *codePanel(const QString &text, int pointSize = 10);
QString tableLabel(const TableSchema &table);

//! The app bar both builders open with: close, the title (then `afterTitle` when given), and
//! the import, export, settings and SQL preview buttons in the flavour's icons and tooltips.
//! The page appends its run (and save) buttons to `row`.
struct BuilderAppBar
{
    QFrame *bar = nullptr;
    QHBoxLayout *row = nullptr;
    QWidget *settings = nullptr;
};
BuilderAppBar builderAppBar(BuilderHost *host, QWidget *afterTitle = nullptr);

// ---- dialogs both builders open --------------------------------------------------------------

//! "SQL Önizleme": the flavour's preview, copied on request.
QCoro::Task<> showSqlPreview(QPointer<BuilderHost> host);
//! "JSON Dışa Aktar": the saved document, indented by two blanks.
QCoro::Task<> showExport(QPointer<BuilderHost> host);
//! "JSON İçe Aktar": the pasted document replaces the query; a failure keeps the dialog open.
QCoro::Task<> showImport(QPointer<BuilderHost> host);
//! "Yeni JOIN Ekle".
QCoro::Task<> showAddJoin(QPointer<BuilderHost> host);
//! The columns of a pointer column's target; the join is made first when it is missing.
QCoro::Task<> showPointerColumns(QPointer<BuilderHost> host, ColumnSchema column);
//! The pointer column's automatic join, then its dialog once the event is handled.
void autoAddPointerJoin(BuilderHost *host, const ColumnSchema &column);
//! "Kolon Ayarları" (intelligence) or "Kolon Genişlikleri" (CRM).
QCoro::Task<> showColumnSettings(QPointer<BuilderHost> host);
//! Checks the query and opens its report in a dialog.
void runQuery(BuilderHost *host);
//! A JSON text indented by four blanks a level, indented by two.
QString twoBlankIndent(const QString &fourBlankText);
//! Imports the pasted text: "" when done, else the failure's description.
QString importText(DatasetBuilderState &state, const QString &text);

} // namespace intelligence::builder
