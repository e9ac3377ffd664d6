/*
 * Provides the shared parts of the dataset builder: the chip and drop zone that move a column by
 * drag and drop, the app bar, and the dialogs for preview, export, import, joins, pointer columns,
 * column settings and the run. They work on one DatasetBuilderState reached through BuilderHost; a
 * handler changes the state first and then calls changed() with the kind of change. A drag carries
 * only a column name and a join id, which resolve() looks up again in the current state. The
 * dialogs are coroutines that hold the host in a QPointer, because the page can be destroyed while
 * they wait, and their button handlers test it before they use it.
 */
#include "module/intelligence/view/builder/builder_kit.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/intelligence/public/dataset/dataset_preview.h"
#include "module/intelligence/public/dataset/dataset_report_view.h"
#include "module/intelligence/public/dataset/dataset_rules.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace intelligence::builder {

using core::Lang;

// Keys are read as Latin-1, so they must be plain literals; `args` fills named places in the text,
// as showImport does with "neden" for the reason of a failure.
QString T(const char *key, const Lang::Args &args)
{
    return Lang::txt(QString::fromLatin1(key), args);
}

namespace {

// The six-digit values go through QColor's QRgb constructor, which ignores the alpha byte, so
// these colours are opaque.
QColor noticeColour(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::warning:
        return QColor(0xFF9800);
    case NoticeKind::error:
        return QColor(0xF44336);
    case NoticeKind::info:
        return QColor(0x2196F3);
    case NoticeKind::success:
        return QColor(0x4CAF50);
    // Leaves the switch for the dark grey below. Without a default case the compiler can warn when
    // a new kind has no colour.
    case NoticeKind::none:
        break;
    }
    return QColor(0x323232);
}

// Starts at the widget itself and climbs by QObject parents, so a button handler can pass its own
// content widget without knowing how deep the dialog has put it. Gives null outside a dialog.
core::OverlayDialog *dialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent())
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    return nullptr;
}

// Does nothing when the widget is in no dialog. The handlers here pass no value: they have already
// written their result to the state, and the code that awaits the dialog ignores what it returns.
void closeDialogOf(QWidget *widget, QVariant value = {})
{
    if (core::OverlayDialog *dialog = dialogOf(widget))
        dialog->closeWith(std::move(value));
}

QPushButton *dialogButton(const QString &text, const QString &objectName, bool primary,
                          QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(34);
    // Only the primary style has a disabled look; showAddJoin needs it, as its add button starts
    // disabled.
    if (primary)
        button->setStyleSheet(QStringLiteral("QPushButton{background:#1976D2;color:white;border:"
                                             "none;border-radius:6px;padding:0 16px;}"
                                             "QPushButton:disabled{background:#BDBDBD;}"));
    else
        button->setStyleSheet(QStringLiteral(
            "QPushButton{background:transparent;color:#1976D2;border:none;padding:0 12px;}"));
    return button;
}

//! A dialog of the page framework whose body is `content` and a row of buttons under it.
QCoro::Task<QVariant> openBuilderDialog(QWidget *context, QString title, QSize size,
                                        std::function<QWidget *(QWidget *)> content)
{
    // The parameters are taken by value because a coroutine can outlive the caller's temporaries;
    // references to them could dangle once it suspends.
    core::DialogOptions options;
    options.title = std::move(title);
    // Bodies that can grow long bring their own scroll area, so the dialog adds none around them.
    options.scrollable = false;
    // `size` is the body's own size and the limit leaves room around it: 600 x 400 gives 648 x
    // 560, of which the margins set below take 32 across and 24 down.
    options.constraints = QSize(size.width() + 48, size.height() + 160);
    // Captures the content function by copy, since the builder may run after this scope has moved
    // on. The holder is passed down as the parent, so the widgets made for the body belong to it
    // from the start.
    core::DialogBodyBuilder body = [content](core::Context, core::DialogRefresh) -> QWidget * {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(16, 12, 16, 12);
        layout->addWidget(content(holder));
        return holder;
    };
    co_return co_await core::Manager::openDialog(std::move(body), context, options);
}

QHBoxLayout *buttonRow(QVBoxLayout *into)
{
    auto *row = new QHBoxLayout;
    // The stretch goes in first, so buttons added later gather at the row's end in the order they
    // are added.
    row->addStretch(1);
    into->addLayout(row);
    return row;
}

QString widthText(double value)
{
    // Format 'g' drops trailing zeros, and the suffix puts one decimal back: 200 becomes "200.0",
    // 120.5 stays "120.5", and a value in exponent form such as "1e+20" is left alone.
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

// ---- the drag payload ------------------------------------------------------------------------

QMimeData *columnMime(const DraggedColumn &column)
{
    // The object has no parent; QDrag::setMimeData takes it over, and any other caller must delete
    // it.
    auto *mime = new QMimeData;
    QJsonObject map{{QStringLiteral("column"), column.column}};
    // A column of the main table is written with an explicit null, as in
    // {"column":"name","joinId":null}; columnFromMime turns that back into no join id.
    map.insert(QStringLiteral("joinId"),
               column.joinId ? QJsonValue(*column.joinId) : QJsonValue(QJsonValue::Null));
    mime->setData(QString(kColumnMime), QJsonDocument(map).toJson(QJsonDocument::Compact));
    return mime;
}

std::optional<DraggedColumn> columnFromMime(const QMimeData *mime)
{
    // Null data and foreign formats are refused here, so the drop zones can pass on whatever is
    // dragged over them.
    if (!mime || !mime->hasFormat(QString(kColumnMime)))
        return std::nullopt;
    // Text that does not parse gives an empty object, which the check for "column" below rejects,
    // so no separate parse error is needed.
    const QJsonObject map = QJsonDocument::fromJson(mime->data(QString(kColumnMime))).object();
    if (!map.value(QStringLiteral("column")).isString())
        return std::nullopt;
    DraggedColumn column{map.value(QStringLiteral("column")).toString(), std::nullopt};
    // Any joinId that is not a string, null included, means the main table; an empty string would
    // count as a join id.
    if (map.value(QStringLiteral("joinId")).isString())
        column.joinId = map.value(QStringLiteral("joinId")).toString();
    return column;
}

std::optional<ResolvedColumn> resolve(const DatasetBuilderState &state,
                                      const DraggedColumn &dragged)
{
    // The payload holds names only, so the lookup is made against the state as it is now. Without
    // a main table, or with a join or column that has gone since the drag began, there is no
    // result.
    const std::optional<TableSchema> &main = state.query().mainTable;
    if (!main)
        return std::nullopt;
    TableSchema table = *main;
    if (dragged.joinId) {
        const JoinRule *join = state.join(*dragged.joinId);
        if (!join)
            return std::nullopt;
        table = join->table;
    }
    // Points into the local `table` copy, so the column is copied into the result below before
    // that copy goes away.
    const ColumnSchema *column = table.column(dragged.column);
    if (!column)
        return std::nullopt;
    return ResolvedColumn{*column, table, dragged.joinId};
}

// ---- the host ----------------------------------------------------------------------------------

BuilderHost::BuilderHost(const DatasetFlavour &flavour, QWidget *parent)
    : QWidget(parent)
    , m_state(flavour)
{}

// Drops an empty notice, so callers can hand over the outcome of a state call without testing it
// first.
void BuilderHost::notify(const BuilderNotice &notice)
{
    if (!notice.isNone())
        notifyText(notice.text(), notice.kind);
}

void BuilderHost::notifyText(const QString &text, NoticeKind kind)
{
    // In this file a flavour without metadata is the CRM builder, and the same test picks its
    // texts and sizes elsewhere.
    const bool crm = !m_state.flavour().hasMetadata;
    // The CRM builder's bar keeps the default colours, except its successes and failures of an
    // import, which are green and red.
    QColor colour = noticeColour(kind);
    if (crm && kind != NoticeKind::success && kind != NoticeKind::error)
        colour = noticeColour(NoticeKind::none);
    widget::ToastLayer::of(this)->show(text, colour, crm ? 4000 : 2000);
}

// ---- chip, hint and zone -----------------------------------------------------------------------

ColumnChip::ColumnChip(const ColumnSchema &column, DraggedColumn payload, QWidget *parent)
    : QFrame(parent)
    , m_column(column)
    , m_payload(std::move(payload))
{
    // The join id is part of the name because two tables can both have a column "name": the main
    // table's chip is "columnChip__name", while a joined one has its id between the underscores.
    setObjectName(QStringLiteral("columnChip_") + (m_payload.joinId.value_or(QString())) + u'_' +
                  column.name);
    // Being a pointer decides the look before the type does: the blue frame, the link icon and the
    // target table after the arrow all follow from it.
    const bool pointer = column.pointer.has_value();
    setStyleSheet(
        pointer
            ? QStringLiteral(
                  "ColumnChip{background:#E3F2FD;border:1px solid #90CAF9;border-radius:6px;}")
            : QStringLiteral(
                  "ColumnChip{background:#FAFAFA;border:1px solid #EEEEEE;border-radius:6px;}"));
    setCursor(Qt::OpenHandCursor);
    // The tooltip is never left empty: without a description it repeats the column's name.
    setToolTip(column.description.value_or(column.name));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 6, 4);
    row->setSpacing(6);
    const TypeMark mark = typeMark(column.type);
    auto *icon = new QLabel(this);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(pointer ? QStringLiteral("link") : mark.icon,
                                               pointer ? QColor(0x1976D2) : mark.colour, 18));
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *label = new QLabel(column.label(), this);
    label->setStyleSheet(pointer ? QStringLiteral("color:#0D47A1;font-weight:500;")
                                 : QStringLiteral("color:rgba(0,0,0,0.87);font-weight:500;"));
    auto *type = new QLabel(
        column.type + (pointer ? QStringLiteral(" → ") + column.pointer->table : QString()), this);
    type->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
    texts->addWidget(label);
    texts->addWidget(type);
    row->addLayout(texts, 1);
    auto *handle = new QLabel(this);
    handle->setPixmap(
        tmpl::MaterialIcon::pixmap(QStringLiteral("drag_indicator"), QColor(0xBDBDBD), 18));
    row->addWidget(handle);
}

void ColumnChip::mousePressEvent(QMouseEvent *event)
{
    // Only remembers where the press was; whether it becomes a drag is decided in mouseMoveEvent.
    m_pressAt = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void ColumnChip::mouseMoveEvent(QMouseEvent *event)
{
    // A drag needs the left button held and a move of at least the platform's drag distance from
    // the press, so a slightly shaky click does not start one.
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressAt).manhattanLength() <
            QApplication::startDragDistance())
        return;
    // Qt deletes the QDrag once the drag is over, so nothing here frees it or its mime data.
    auto *drag = new QDrag(this);
    drag->setMimeData(columnMime(m_payload));
    // The feedback: a pill in the page colour (blue for a pointer) with the column's label.
    const QString text = m_column.label();
    QFont font = this->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The extra 44 leave 30 before the text for the icon and 14 after it: a label 80 wide gives a
    // pill of 124, and the text rectangle below starts at 30 and is 90 wide. The metrics use the
    // bold font, as the painter does, or a long label would be cut.
    QPixmap pill(metrics.horizontalAdvance(text) + 44, 30);
    pill.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is given to the drag; a pixmap must
        // not be shared while it is still painted on.
        QPainter painter(&pill);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_column.pointer ? QColor(0x1976D2) : QColor(0x455A64));
        // The shape is 27 high in a pixmap of 30, which is why the text rectangle below is 27 high
        // as well.
        painter.drawRoundedRect(pill.rect().adjusted(0, 0, -1, -3), 13, 13);
        painter.drawPixmap(8, 5,
                           tmpl::MaterialIcon::pixmap(m_column.pointer
                                                          ? QStringLiteral("link")
                                                          : typeMark(m_column.type).icon,
                                                      Qt::white, 16));
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(QRect(30, 0, pill.width() - 34, 27), Qt::AlignVCenter, text);
    }
    drag->setPixmap(pill);
    // The pill hangs from the pointer by its top left corner, so it does not cover the point that
    // decides which zone is hit.
    drag->setHotSpot(QPoint(0, 0));
    setWindowOpacity(0.35);
    setStyleSheet(styleSheet() + QStringLiteral("ColumnChip{color:rgba(0,0,0,0.35);}"));
    // exec() runs its own event loop and returns only when the drag ends, so the zones' enter,
    // leave and drop handlers run inside this call.
    drag->exec(Qt::CopyAction);
}

EmptyHint::EmptyHint(const QString &text, const QColor &colour, QWidget *parent)
    : QFrame(parent)
    , m_colour(colour)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 14);
    auto *icon = new QLabel(this);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("inbox"), QColor(0x9E9E9E), 24));
    icon->setAlignment(Qt::AlignCenter);
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("emptyHintText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:#757575;font-size:12px;"));
    column->addWidget(icon);
    column->addWidget(label);
    setActive(false);
}

void EmptyHint::setActive(bool active)
{
    // The property mirrors m_active, so the state can be read from outside by name even while the
    // hint is hidden and not restyled.
    setProperty("active", active);
    m_active = active;
    // A hint hidden because its zone has entries takes its look when it shows again: restyling
    // it on each hover over a full zone re-polished it for nothing on every drop.
    if (!isHidden())
        applyLook();
}

void EmptyHint::showEvent(QShowEvent *event)
{
    // Catches up with a setActive call made while the hint was hidden; without it the hint could
    // appear in an old look.
    applyLook();
    QFrame::showEvent(event);
}

void EmptyHint::applyLook()
{
    QColor tint = m_colour;
    tint.setAlphaF(0.06);
    // The tint needs HexArgb because QColor::name() alone leaves out the alpha, and the 0.06 wash
    // would become the full colour. The border uses the plain name, as it is opaque.
    const QString sheet =
        m_active
            ? QStringLiteral("EmptyHint{background:%1;border:1px dashed %2;border-radius:8px;}")
                  .arg(tint.name(QColor::HexArgb), m_colour.name())
            : QStringLiteral(
                  "EmptyHint{background:#FAFAFA;border:1px dashed #E0E0E0;border-radius:8px;}");
    // Setting a style sheet polishes the widget again even when the text is equal, so an unchanged
    // look is skipped.
    if (styleSheet() != sheet)
        setStyleSheet(sheet);
}

// Builds the header (badge, title, subtitle) and leaves m_trailing and m_body empty for the
// buttons and entries added later. The frame itself is not a style sheet but drawn in paintEvent,
// driven by the m_highlight animation.
DropZone::DropZone(const QString &objectName, const QString &icon, const QString &title,
                   const QColor &colour, QWidget *parent)
    : QFrame(parent)
    , m_colour(colour)
{
    setObjectName(objectName);
    setAcceptDrops(true);
    // paintEvent draws the card, so the style's background is kept off.
    setAttribute(Qt::WA_StyledBackground, false);
    // Runs from 0 to 1 in 180 ms; each step only asks for a repaint, and paintEvent reads the
    // value itself.
    m_highlight.setDuration(180);
    m_highlight.setStartValue(0.0);
    m_highlight.setEndValue(1.0);
    connect(&m_highlight, &QVariantAnimation::valueChanged, this, [this] { update(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *badge = new QLabel(this);
    QColor back = colour;
    // The zone's colour at 12 percent, written below as HexArgb so that the alpha survives in the
    // style sheet.
    back.setAlphaF(0.12);
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;").arg(back.name(QColor::HexArgb)));
    badge->setPixmap(tmpl::MaterialIcon::pixmap(icon, colour, 20));
    header->addWidget(badge);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("zoneTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-weight:bold;font-size:14px;"));
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("zoneSubtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
    texts->addWidget(titleLabel);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    m_trailing = new QHBoxLayout;
    m_trailing->setSpacing(2);
    header->addLayout(m_trailing);
    column->addLayout(header);
    m_body = new QVBoxLayout;
    m_body->setSpacing(6);
    column->addLayout(m_body);
}

void DropZone::setSubtitle(const QString &text)
{
    // Leaves the label alone when the text has not changed, so a refresh of the page does not
    // touch its layout for nothing.
    if (m_subtitle->text() != text)
        m_subtitle->setText(text);
}

void DropZone::setHovered(bool hovered)
{
    // Makes repeated calls harmless: a drop sets false whether or not the zone was lit, and
    // onHover hears only real changes.
    if (m_hovered == hovered)
        return;
    // Set before the animation starts, because paintEvent falls back on this flag for its resting
    // look as soon as the animation is not running.
    m_hovered = hovered;
    // Stopped first so that start() begins anew in the new direction: forward it counts from 0 to
    // 1, backward from 1 to 0.
    m_highlight.stop();
    m_highlight.setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_highlight.start();
    if (onHover)
        onHover(hovered);
}

void DropZone::dragEnterEvent(QDragEnterEvent *event)
{
    const std::optional<DraggedColumn> column = columnFromMime(event->mimeData());
    // A zone without m_accepts takes any column. An ignored event leaves the zone unlit, so the
    // highlight appears only where a drop can succeed.
    if (!column || (m_accepts && !m_accepts(*column))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setHovered(true);
}

void DropZone::dragLeaveEvent(QDragLeaveEvent *event)
{
    setHovered(false);
    QFrame::dragLeaveEvent(event);
}

void DropZone::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight must be taken back here, for refused
    // drops too.
    setHovered(false);
    const std::optional<DraggedColumn> column = columnFromMime(event->mimeData());
    // Tested again and not taken over from the enter event, since the answer of m_accepts may
    // depend on state that has changed during the drag.
    if (!column || (m_accepts && !m_accepts(*column))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The handler runs last, with the event accepted and the hover gone, so it may change the
    // zone's entries freely.
    if (m_dropped)
        m_dropped(*column);
}

// Draws the card for a highlight `t` between 0 (at rest) and 1 (a column held over it). Glow,
// fill, border colour and border width all follow `t`, so one number gives any step of the fade.
void DropZone::paintFrame(QPainter &painter, double t, QRectF card) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (t > 0) {
        QColor glow = m_colour;
        glow.setAlphaF(0.15 * t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        // Reaches 3 beyond the card at the sides and below but 1 above, which makes it look like a
        // shadow. paintEvent insets the card by 3, so the glow still fits inside the widget.
        painter.drawRoundedRect(card.adjusted(-3, -1, 3, 3), 12, 12);
    }
    // Straight interpolation per channel: `t` 0 gives `a`, 1 gives `b`. The result is opaque, as
    // no alpha is passed.
    const auto mix = [t](const QColor &a, const QColor &b) {
        return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                                float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                float(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    const QColor white(Qt::white);
    // The full tint is white with 8 percent of the zone's colour: a channel of 0.5 gives 1 - 0.08
    // + 0.04 = 0.96, and at `t` 0.5 the fill is halfway from white, 0.98.
    const QColor tinted = mix(white, QColor::fromRgbF(float(1 - 0.08 + m_colour.redF() * 0.08),
                                                      float(1 - 0.08 + m_colour.greenF() * 0.08),
                                                      float(1 - 0.08 + m_colour.blueF() * 0.08)));
    painter.setBrush(tinted);
    // The border grows from 1 to 2 while its colour moves from grey to the zone's.
    painter.setPen(QPen(mix(QColor(0xE0E0E0), m_colour), 1 + t));
    painter.drawRoundedRect(card, 10, 10);
}

void DropZone::paintEvent(QPaintEvent *event)
{
    const bool running = m_highlight.state() == QAbstractAnimation::Running;
    // The animation's value counts only while it runs; otherwise the hover flag gives exactly 0 or
    // 1. The comparisons with 0.0 and 1.0 below rely on that exactness.
    const double t = running ? m_highlight.currentValue().toDouble() : (m_hovered ? 1.0 : 0.0);
    QPainter painter(this);
    QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
    // Only the exposed band of a zone taller than the window (hundreds of SELECT cards) is
    // filled and stroked: the whole card would be rasterised on every repaint, its highlight's
    // wide pen the slowest of all. The band reaches past the exposed rows by more than a
    // corner, so the pixels drawn are the same as the whole card's.
    constexpr int kBeyond = 32;
    // In a zone 2000 high, a repaint of rows 500 to 599 gives a band from 468 to 631. Its ends lie
    // 32 rows outside what is exposed, and the intersection keeps it inside the widget.
    const QRect exposed = event->rect().adjusted(0, -kBeyond, 0, kBeyond) & rect();
    card.setTop(std::max(card.top(), qreal(exposed.top())));
    // QRect's bottom is the last row and QRectF's the edge after it, hence the + 1: the band
    // ending at row 631 gives a card bottom of 632. The rounded corners this cut creates fall on
    // rows that are not exposed.
    card.setBottom(std::min(card.bottom(), qreal(exposed.bottom() + 1)));
    // While the highlight fades, `t` differs from one repaint to the next, so a stored picture
    // would not be used again and the band is painted directly.
    if (t != 0.0 && t != 1.0) {
        paintFrame(painter, t, card);
        return;
    }
    // At rest (no highlight, or a column held over the zone) the band is drawn once and then
    // copied: a drop repaints the zone with its highlight still on, and the next repaint the
    // same. What the band shows depends on its size, on how near it reaches the card's real
    // corners, and on the highlight.
    const int top = exposed.top() > 3 + kBeyond ? -1 : exposed.top();
    // Counts rows from the zone's end as `top` does from its start. Beyond 35 (the inset of 3 and
    // the margin of 32) bands look alike and share -1: the band 468 to 631 of a zone 2000 high
    // gets -1 for both, so scrolling through the middle reuses one picture.
    const int bottom =
        height() - 1 - exposed.bottom() > 3 + kBeyond ? -1 : height() - 1 - exposed.bottom();
    const qreal ratio = devicePixelRatioF();
    // Everything the picture depends on must be in this key. The pixel ratio belongs to it,
    // because a window moved to a screen with another scale needs a new picture.
    const FrameKey key{exposed.size(), top, bottom, t, ratio};
    if (m_frame.isNull() || !(m_frameKey == key)) {
        // Allocated in device pixels and then given the ratio, so painting stays in widget units
        // and the copy is sharp on a scaled screen. The ratio must be set before the painter
        // opens.
        m_frame = QPixmap(exposed.size() * ratio);
        m_frame.setDevicePixelRatio(ratio);
        m_frame.fill(Qt::transparent);
        QPainter into(&m_frame);
        // Moves the band's corner to the pixmap's origin, so paintFrame can use the same card
        // coordinates here as on the widget.
        into.translate(-exposed.topLeft());
        paintFrame(into, t, card);
        // Stored together with the finished picture; a key without its picture would let a wrong
        // band pass the test above.
        m_frameKey = key;
    }
    painter.drawPixmap(exposed.topLeft(), m_frame);
}

QToolButton *iconButton(const QString &icon, const QColor &colour, const QString &tooltip,
                        const QString &objectName, std::function<void()> onClick, QWidget *parent)
{
    // The button has no caption, so its meaning rests on the icon and the tooltip.
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(tmpl::MaterialIcon::icon(icon, colour, 20));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // `onClick` must not be empty, since calling an empty std::function throws. The button is
    // sender and context at once, so the connection ends with it.
    QObject::connect(button, &QToolButton::clicked, button,
                     [onClick = std::move(onClick)] { onClick(); });
    return button;
}

QWidget *codePanel(const QString &text, int pointSize)
{
    // Made without a parent; the caller must put it in a layout, which takes it over.
    auto *panel = new QPlainTextEdit;
    panel->setObjectName(QStringLiteral("codePanel"));
    panel->setReadOnly(true);
    panel->setPlainText(text);
    // Code and JSON read from left to right even when the application's language does not.
    panel->setLayoutDirection(Qt::LeftToRight);
    QFont mono(QStringLiteral("monospace"));
    // The hint makes Qt look for another fixed-width font where no family is called "monospace",
    // which keeps the indentation aligned.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(pointSize);
    panel->setFont(mono);
    panel->setStyleSheet(QStringLiteral(
        "QPlainTextEdit{background:#212121;color:#69F0AE;border-radius:8px;padding:10px;}"));
    return panel;
}

QString tableLabel(const TableSchema &table)
{
    return table.label();
}

// ---- the app bar ------------------------------------------------------------------------------

BuilderAppBar builderAppBar(BuilderHost *host, QWidget *afterTitle)
{
    const bool crm = !host->state().flavour().hasMetadata;
    auto *bar = new QFrame(host);
    bar->setObjectName(QStringLiteral("builderAppBar"));
    bar->setFixedHeight(56);
    // The id selector limits the background to the bar; a bare rule would pass to the labels and
    // buttons inside it.
    bar->setStyleSheet(
        QStringLiteral("#builderAppBar{background:%1;}").arg(tmpl::getColors().secondary.name()));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    // The buttons hold this guarded pointer and not `host`, because a handler may run after the
    // page is gone.
    QPointer<BuilderHost> self(host);
    row->addWidget(iconButton(
        QStringLiteral("close"), Qt::white, QString(), QStringLiteral("builderClose"),
        [self] { core::Navigator::popFrom(self, true); }, bar));
    auto *title = new QLabel(T("rapor_olusturucu"), bar);
    title->setStyleSheet(QStringLiteral("color:white;font-size:18px;font-weight:500;"));
    row->addWidget(title);
    // An optional widget of the caller's; it is given to the bar here and so is deleted with it.
    if (afterTitle) {
        afterTitle->setParent(bar);
        row->addWidget(afterTitle);
    }
    row->addStretch(1);
    // Makes one icon button that starts a dialog coroutine without waiting for it. `name` is kept
    // as a bare pointer in the click handler and used there on each click, so it must be a string
    // literal.
    const auto button = [&](const char *icon, const QString &tooltip, const char *name,
                            std::function<QCoro::Task<>(QPointer<BuilderHost>)> open) {
        QWidget *made = iconButton(
            QString::fromLatin1(icon), Qt::white, tooltip, QString::fromLatin1(name),
            [self, open, name] { core::fireAndForget(open(self), name); }, bar);
        row->addWidget(made);
        return made;
    };
    button("upload", T("dsb_json_ice_aktar"), "importJson", &showImport);
    button("download", T("dsb_json_disa_aktar"), "exportJson", &showExport);
    QWidget *settings = button(crm ? "table_chart" : "tune",
                               crm ? T("dsb_kolon_genislikleri") : T("dsb_kolon_ayarlari"),
                               "columnSettingsButton", &showColumnSettings);
    button("data_object", crm ? QStringLiteral("SQL Preview") : T("dsb_sql_onizleme"),
           "sqlPreviewButton", &showSqlPreview);
    // The settings button is handed back with the bar and its row, so the caller can reach it and
    // add further buttons after it.
    return {bar, row, settings};
}

// ---- preview, export and import ----------------------------------------------------------------

namespace {

// Shared by the SQL preview and the JSON export: a read-only text with a copy and a close button.
// The arguments are values because the coroutine keeps them while the dialog is open.
QCoro::Task<> showCodeDialog(QPointer<BuilderHost> host, QString title, QString text,
                             QString caption, QString copied, QString objectName)
{
    if (!host)
        co_return;
    QPointer<BuilderHost> page = host;
    // Copies everything it uses, so it does not depend on this coroutine's variables when the
    // dialog calls it.
    std::function<QWidget *(QWidget *)> content = [=](QWidget *holder) {
        auto *content = new QWidget(holder);
        content->setObjectName(objectName);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption, content);
            label->setStyleSheet(QStringLiteral("font-weight:bold;"));
            column->addWidget(label);
        }
        // The test covers the page too: without one, the size is 12 as for the CRM builder.
        QWidget *panel = codePanel(text, page && page->state().flavour().hasMetadata ? 10 : 12);
        panel->setMinimumSize(600, 400);
        column->addWidget(panel, 1);
        QHBoxLayout *row = buttonRow(column);
        auto *copy = dialogButton(T("dsb_kopyala"), QStringLiteral("copyButton"), false, content);
        auto *close = dialogButton(T("dsb_kapat"), QStringLiteral("closeButton"), true, content);
        row->addWidget(copy);
        row->addWidget(close);
        // Copying needs only the captured text, so it works without the page; just the message
        // depends on it. The dialog stays open afterwards.
        QObject::connect(copy, &QPushButton::clicked, content, [page, text, copied] {
            QGuiApplication::clipboard()->setText(text);
            if (page)
                page->notifyText(copied, NoticeKind::success);
        });
        QObject::connect(close, &QPushButton::clicked, content,
                         [content] { closeDialogOf(content); });
        return content;
    };
    co_await openBuilderDialog(host, title, QSize(600, 400), std::move(content));
}

} // namespace

QCoro::Task<> showSqlPreview(QPointer<BuilderHost> host)
{
    if (!host)
        co_return;
    // The text is made once, when the dialog opens; it does not follow later changes to the query.
    const QString text = previewSql(host->state().query(), host->state().flavour());
    co_await showCodeDialog(host, T("dsb_sql_onizleme"), text, QString(), T("dsb_sql_kopyalandi"),
                            QStringLiteral("sqlPreview"));
}

QCoro::Task<> showExport(QPointer<BuilderHost> host)
{
    if (!host)
        co_return;
    // The indented form has four blanks a level and twoBlankIndent halves them. Only the layout of
    // the shown and copied text changes, not the document.
    const QString text = twoBlankIndent(QString::fromUtf8(
        host->state().savedDocument().toJson(core::OrderedJsonObject::Format::Indented)));
    const bool crm = !host->state().flavour().hasMetadata;
    co_await showCodeDialog(host, T("dsb_json_disa_aktar"), text,
                            crm ? T("dsb_export_aciklama") : QString(), T("dsb_json_kopyalandi"),
                            QStringLiteral("jsonExport"));
}

QString twoBlankIndent(const QString &fourBlankText)
{
    // JSON text holds no raw line break inside a string, so every line's leading blanks are its
    // indentation: four a level become two.
    QStringList lines = fourBlankText.split(u'\n');
    for (QString &line : lines) {
        // Counts leading blanks only, so blanks inside a string further along the line stay. A
        // line at the third level has 12, loses 6 and keeps 6; a line without indentation loses
        // none.
        qsizetype blanks = 0;
        while (blanks < line.size() && line.at(blanks) == u' ')
            ++blanks;
        line.remove(0, blanks / 2);
    }
    return lines.join(u'\n');
}

// Gives an empty string on success and the reason otherwise, so showImport needs just one test.
// Empty text, text that does not parse and a document that is no object are turned away before the
// state is touched.
QString importText(DatasetBuilderState &state, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return T("dsb_json_bos");
    QJsonParseError error;
    const QByteArray bytes = trimmed.toUtf8();
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return error.errorString();
    if (!document.isObject())
        return T("dsb_json_nesne_degil");
    // The parsed object has its keys sorted, so the order in which the user wrote them is read
    // separately from the same bytes.
    return state.importDocument(document.object(), DocumentOrder::ofText(bytes));
}

QCoro::Task<> showImport(QPointer<BuilderHost> host)
{
    if (!host)
        co_return;
    const bool crm = !host->state().flavour().hasMetadata;
    QPointer<BuilderHost> page = host;
    std::function<QWidget *(QWidget *)> content = [=](QWidget *holder) {
        auto *content = new QWidget(holder);
        content->setObjectName(QStringLiteral("jsonImport"));
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        if (crm) {
            auto *label = new QLabel(T("dsb_import_aciklama"), content);
            label->setStyleSheet(QStringLiteral("font-weight:bold;"));
            column->addWidget(label);
        }
        auto *input = new QPlainTextEdit(content);
        input->setObjectName(QStringLiteral("importInput"));
        input->setLayoutDirection(Qt::LeftToRight);
        // The placeholder shows the least a document needs to look like; it is not input, so
        // importing with the field untouched reports empty text.
        input->setPlaceholderText(
            crm ? QStringLiteral("{\n  \"table\": \"_User\",\n  \"columns\": [...]\n}")
                : QStringLiteral("{ \"table\": \"_User\", \"columns\": [...] }"));
        QFont mono(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        input->setFont(mono);
        input->setMinimumSize(600, 400);
        input->setStyleSheet(QStringLiteral(
            "QPlainTextEdit{border:1px solid #9E9E9E;border-radius:6px;padding:8px;}"));
        column->addWidget(input, 1);
        QHBoxLayout *row = buttonRow(column);
        auto *cancel = dialogButton(T("dsb_iptal"), QStringLiteral("cancelButton"), false, content);
        auto *apply =
            dialogButton(T("dsb_ice_aktar"), QStringLiteral("importButton"), true, content);
        row->addWidget(cancel);
        row->addWidget(apply);
        QObject::connect(cancel, &QPushButton::clicked, content,
                         [content] { closeDialogOf(content); });
        QObject::connect(apply, &QPushButton::clicked, content, [page, input, content, crm] {
            if (!page)
                return;
            // A failure keeps the dialog open with the text in place, so the user can correct it
            // and try again.
            const QString failure = importText(page->state(), input->toPlainText());
            if (!failure.isEmpty()) {
                page->notifyText(T("dsb_hata", {{QStringLiteral("neden"), failure}}),
                                 NoticeKind::error);
                return;
            }
            // An import can replace any part of the query, so the whole page is told to refresh,
            // and only then is the dialog closed and the success shown.
            page->changed(Change::everything);
            closeDialogOf(content);
            page->notifyText(crm ? T("dsb_json_ice_aktarildi_crm") : T("dsb_json_ice_aktarildi"),
                             NoticeKind::success);
        });
        return content;
    };
    co_await openBuilderDialog(host, T("dsb_json_ice_aktar"), QSize(600, 400), std::move(content));
}

// ---- joins -------------------------------------------------------------------------------------

QCoro::Task<> showAddJoin(QPointer<BuilderHost> host)
{
    // The join's left column comes from the main table, so without one there is nothing to offer
    // and no dialog opens.
    if (!host || !host->state().query().mainTable)
        co_return;
    QPointer<BuilderHost> page = host;
    std::function<QWidget *(QWidget *)> content = [page](QWidget *holder) {
        auto *content = new QWidget(holder);
        content->setObjectName(QStringLiteral("addJoinDialog"));
        content->setMinimumWidth(500);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        const DatasetBuilderState &state = page->state();
        // A copy, so the dialog's texts and column list do not hang on the state's own object.
        const TableSchema main = *state.query().mainTable;
        // Adds a small caption and a combo box under it, and returns the box; the object name is
        // how it can be found from outside.
        const auto labelled = [content, column](const QString &text, const QString &name) {
            auto *label = new QLabel(text, content);
            label->setStyleSheet(QStringLiteral("color:#616161;font-size:12px;"));
            column->addWidget(label);
            auto *box = new QComboBox(content);
            box->setObjectName(name);
            column->addWidget(box);
            return box;
        };
        QComboBox *type = labelled(T("dsb_join_tipi"), QStringLiteral("joinType"));
        // The order must match JoinType, because the add handler casts the index to it: 0 is
        // inner, 1 left, 2 right and 3 full, as in kJoinTypeNames.
        for (const char *label : {"INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "FULL OUTER JOIN"})
            type->addItem(QString::fromLatin1(label));
        // A new join starts as a LEFT JOIN.
        type->setCurrentIndex(1);
        QComboBox *table = labelled(T("dsb_birlestirilecek_tablo"), QStringLiteral("joinTable"));
        // The blank first entry has empty data, so no table counts as chosen until the user picks
        // one; the column boxes begin in the same way.
        table->addItem(QString(), QString());
        for (const TableSchema &schema : state.schemas())
            table->addItem(schema.label(), schema.table);
        QComboBox *left =
            labelled(T("dsb_ana_tablo_kolonu", {{QStringLiteral("tablo"), main.label()}}),
                     QStringLiteral("joinLeftColumn"));
        left->addItem(QString(), QString());
        for (const ColumnSchema &c : *main.columns)
            left->addItem(c.label(), c.name);
        auto *rightLabel = new QLabel(content);
        rightLabel->setStyleSheet(QStringLiteral("color:#616161;font-size:12px;"));
        column->addWidget(rightLabel);
        auto *right = new QComboBox(content);
        right->setObjectName(QStringLiteral("joinRightColumn"));
        column->addWidget(right);
        // There is no table yet whose columns could be listed, so this pair stays hidden until the
        // table box has a choice.
        rightLabel->hide();
        right->hide();
        QHBoxLayout *row = buttonRow(column);
        auto *cancel = dialogButton(T("dsb_iptal"), QStringLiteral("cancelButton"), false, content);
        auto *add = dialogButton(T("dsb_ekle"), QStringLiteral("addButton"), true, content);
        row->addWidget(cancel);
        row->addWidget(add);
        // Tests the data and not the label, so the blank entries and an empty box both keep the
        // add button disabled. The type needs no test, as it starts with a choice.
        const auto refreshAdd = [table, left, right, add] {
            add->setEnabled(!table->currentData().toString().isEmpty() &&
                            !left->currentData().toString().isEmpty() &&
                            !right->currentData().toString().isEmpty());
        };
        QObject::connect(
            table, &QComboBox::currentIndexChanged, content,
            [page, table, right, rightLabel, refreshAdd] {
                // Emptied first, since its entries belong to the table chosen before; a column
                // left over could be sent with the wrong table.
                right->clear();
                // Looked up on each change and used only within this call, so no pointer into the
                // state is kept. The blank entry finds no table and hides the column box again.
                const TableSchema *chosen =
                    page ? page->state().schema(table->currentData().toString()) : nullptr;
                rightLabel->setVisible(chosen);
                right->setVisible(chosen);
                if (chosen) {
                    rightLabel->setText(
                        T("dsb_join_tablo_kolonu", {{QStringLiteral("tablo"), chosen->label()}}));
                    right->addItem(QString(), QString());
                    for (const ColumnSchema &c : *chosen->columns)
                        right->addItem(c.label(), c.name);
                }
                refreshAdd();
            });
        QObject::connect(left, &QComboBox::currentIndexChanged, content, refreshAdd);
        QObject::connect(right, &QComboBox::currentIndexChanged, content, refreshAdd);
        // Sets the button's first state; the connections above react only to later changes.
        refreshAdd();
        QObject::connect(cancel, &QPushButton::clicked, content,
                         [content] { closeDialogOf(content); });
        QObject::connect(
            add, &QPushButton::clicked, content, [page, type, table, left, right, content] {
                // The page is told only when the state took the join, but the dialog closes either
                // way.
                if (page && page->state().addJoin(
                                JoinType(type->currentIndex()), table->currentData().toString(),
                                left->currentData().toString(), right->currentData().toString()))
                    page->changed(Change::joins);
                closeDialogOf(content);
            });
        return content;
    };
    co_await openBuilderDialog(host, T("dsb_yeni_join"), QSize(500, 260), std::move(content));
}

// ---- pointer columns ---------------------------------------------------------------------------

void autoAddPointerJoin(BuilderHost *host, const ColumnSchema &column)
{
    // Columns that point to no table need no join, so callers may pass any column.
    if (!column.pointer)
        return;
    const DatasetBuilderState::PointerJoin joined = host->state().ensurePointerJoin(column);
    host->notify(joined.notice);
    if (!joined.ready)
        return;
    // A ready join that came without a notice leaves the page as it is; only one that had
    // something to report causes a refresh.
    if (!joined.notice.isNone())
        host->changed(Change::joins);
    QPointer<BuilderHost> page(host);
    // Opens the column dialog from the event loop after the caller has returned, so it does not
    // start in the middle of the caller's own work. By then the page may be closed or hidden,
    // hence the second test.
    QTimer::singleShot(0, host, [page, column] {
        if (page && page->isVisible())
            core::fireAndForget(showPointerColumns(page, column), "pointer columns");
    });
}

QCoro::Task<> showPointerColumns(QPointer<BuilderHost> host, ColumnSchema column)
{
    if (!host || !column.pointer)
        co_return;
    // A pointer to a table the state has no schema for ends here, before any join is made.
    const TableSchema *targetTable = host->state().schema(column.pointer->table);
    if (!targetTable)
        co_return;
    // The join may have been removed while the pointer column stayed selected: its columns
    // need a join that exists, so it is made again first.
    if (!host->state().pointerJoin(column)) {
        const DatasetBuilderState::PointerJoin joined = host->state().ensurePointerJoin(column);
        host->notify(joined.notice);
        if (!joined.ready)
            co_return;
        host->changed(Change::joins);
    }
    const bool crm = !host->state().flavour().hasMetadata;
    // Copied because the dialog outlives this step; a pointer into the state's schemas should not
    // be held while the user can change things.
    const TableSchema target = *targetTable;
    const QList<ColumnSchema> offered = host->state().pointerOffer(column);
    // Shared by the check boxes, the two bulk buttons and the confirm handler, which all need to
    // see one list. It starts with what the state reports as ticked and reaches the state only on
    // confirm, so cancelling changes nothing.
    auto ticks = std::make_shared<QStringList>(host->state().pointerTicks(column));
    const QString title =
        crm ? target.tableName.value_or(QStringLiteral("Tablo")) + T("dsb_kolonlari_secin")
            : target.label() + T("dsb_kolonlari_duzenle");
    QPointer<BuilderHost> page = host;
    std::function<QWidget *(QWidget *)> content = [=](QWidget *holder) {
        auto *content = new QWidget(holder);
        content->setObjectName(QStringLiteral("pointerDialog"));
        content->setMinimumSize(500, 400);
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *info =
            new QLabel(crm ? T("dsb_pointer_bilgi_crm", {{QStringLiteral("kolon"), column.label()}})
                           : T("dsb_pointer_bilgi", {{QStringLiteral("kolon"), column.label()}}),
                       content);
        info->setWordWrap(true);
        info->setStyleSheet(
            QStringLiteral("background:#E3F2FD;border-radius:6px;padding:8px;color:#0D47A1;"));
        layout->addWidget(info);
        auto *actions = new QHBoxLayout;
        auto *all = dialogButton(T("dsb_tumunu_sec"), QStringLiteral("tickAll"), false, content);
        auto *none = dialogButton(crm ? T("dsb_tumunu_kaldir") : T("dsb_temizle"),
                                  QStringLiteral("tickNone"), false, content);
        actions->addWidget(all);
        actions->addWidget(none);
        actions->addStretch(1);
        layout->addLayout(actions);
        auto *scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *list = new QWidget(scroll);
        auto *rows = new QVBoxLayout(list);
        QList<QCheckBox *> boxes;
        for (const ColumnSchema &offer : offered) {
            auto *box = new QCheckBox(offer.label(), list);
            box->setObjectName(QStringLiteral("tick_") + offer.name);
            box->setChecked(ticks->contains(offer.name));
            // Type and description in one text, used as the tooltip and again in the grey line
            // under the box; without a description it is the type alone.
            box->setToolTip(offer.type + (offer.description ? (crm ? QStringLiteral(" - ")
                                                                   : QStringLiteral(" — ")) +
                                                                  *offer.description
                                                            : QString()));
            rows->addWidget(box);
            auto *sub = new QLabel(box->toolTip(), list);
            sub->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
            sub->setIndent(24);
            rows->addWidget(sub);
            boxes.append(box);
            // The name is removed before it may be added, so it stands in the list at most once,
            // and a column ticked again moves to the end.
            QObject::connect(box, &QCheckBox::toggled, list, [ticks, name = offer.name](bool on) {
                ticks->removeAll(name);
                if (on)
                    ticks->append(name);
            });
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        layout->addWidget(scroll, 1);
        QObject::connect(all, &QPushButton::clicked, content, [boxes, ticks, offered] {
            ticks->clear();
            for (QCheckBox *box : boxes) {
                // Without the blocker each box that changes would add its name through the toggled
                // handler, and the loop below would add it a second time.
                const QSignalBlocker block(box);
                box->setChecked(true);
            }
            // Refills the list in the order offered, whatever order the boxes were ticked in
            // before.
            for (const ColumnSchema &offer : offered)
                ticks->append(offer.name);
        });
        QObject::connect(none, &QPushButton::clicked, content, [boxes, ticks] {
            ticks->clear();
            for (QCheckBox *box : boxes) {
                // The list is already empty, so the toggled handlers have nothing left to do and
                // are kept quiet.
                const QSignalBlocker block(box);
                box->setChecked(false);
            }
        });
        QHBoxLayout *row = buttonRow(layout);
        auto *cancel = dialogButton(T("dsb_iptal"), QStringLiteral("cancelButton"), false, content);
        auto *confirm = dialogButton(crm ? T("dsb_ekle") : T("dsb_kaydet"),
                                     QStringLiteral("confirmButton"), true, content);
        row->addWidget(cancel);
        row->addWidget(confirm);
        QObject::connect(cancel, &QPushButton::clicked, content,
                         [content] { closeDialogOf(content); });
        QObject::connect(confirm, &QPushButton::clicked, content, [page, column, ticks, content] {
            if (!page)
                return;
            // Hands over the complete list of ticks, not the difference from before. The notice is
            // kept until the page is refreshed and the dialog closed, so it appears last.
            const BuilderNotice said = page->state().applyPointerColumns(column, *ticks);
            page->changed(Change::select);
            closeDialogOf(content);
            page->notify(said);
        });
        return content;
    };
    co_await openBuilderDialog(host, title, QSize(500, 400), std::move(content));
}

// ---- column settings ---------------------------------------------------------------------------

namespace {

//! The width box of one card: "Sabit" and "Esnek" and the number field, over the card's key.
QWidget *widthBox(QPointer<BuilderHost> page, std::shared_ptr<QString> key, QWidget *parent,
                  std::function<void()> onChanged, QList<std::function<void()>> &refreshers)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("widthBox"));
    box->setStyleSheet(QStringLiteral(
        "QFrame#widthBox{background:#FAFAFA;border:1px solid #EEEEEE;border-radius:6px;}"));
    auto *row = new QHBoxLayout(box);
    auto *heading = new QLabel(T("dsb_genislik"), box);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;color:#616161;"));
    row->addWidget(heading);
    auto *fixed = new QRadioButton(T("dsb_sabit"), box);
    fixed->setObjectName(QStringLiteral("widthFixed"));
    auto *flexible = new QRadioButton(T("dsb_esnek"), box);
    flexible->setObjectName(QStringLiteral("widthFlexible"));
    // The group makes the two buttons exclude each other within this box, independent of the boxes
    // of other cards.
    auto *group = new QButtonGroup(box);
    group->addButton(fixed);
    group->addButton(flexible);
    row->addWidget(fixed);
    row->addWidget(flexible);
    auto *caption = new QLabel(box);
    row->addWidget(caption);
    auto *field = new QLineEdit(box);
    field->setObjectName(QStringLiteral("widthField"));
    field->setFixedWidth(110);
    field->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(field);
    auto *line = new QLabel(box);
    line->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
    row->addWidget(line, 1);
    // Shows the state's width for the current key. With `refreshField` false the number field is
    // left alone, because writing to it while the user types would replace the text and move the
    // cursor.
    const auto show = [page, key, fixed, flexible, field, caption, line](bool refreshField) {
        if (!page)
            return;
        const report::TableSize size = page->state().widthOf(*key);
        // Width 0 marks a flexible column, and the number shown is then its least width: 0 with a
        // minimum of 120 shows "120.0", and without a minimum the column's default is shown.
        const bool isFlexible = size.width == 0;
        const QSignalBlocker a(fixed), b(flexible);
        fixed->setChecked(!isFlexible);
        flexible->setChecked(isFlexible);
        const double shown =
            isFlexible ? size.minSize.value_or(page->state().defaultWidthOf(*key)) : size.width;
        if (refreshField)
            field->setText(widthText(shown));
        caption->setText(isFlexible ? T("dsb_min_px") : T("dsb_px"));
        line->setText(isFlexible
                          ? T("dsb_esnek_genislik", {{QStringLiteral("min"), widthText(shown)}})
                          : T("dsb_sabit_genislik", {{QStringLiteral("boyut"), widthText(shown)}}));
    };
    // Writes the mode to the state first and then rereads it, so the field shows the number that
    // the state settled on for the new mode.
    const auto choose = [page, key, show, onChanged](bool flexibleMode) {
        if (!page)
            return;
        page->state().setWidthFlexible(*key, flexibleMode);
        show(true);
        onChanged();
    };
    // clicked comes only from the user and not from setChecked, so show() can set the buttons
    // without coming back here.
    QObject::connect(fixed, &QRadioButton::clicked, box, [choose] { choose(false); });
    QObject::connect(flexible, &QRadioButton::clicked, box, [choose] { choose(true); });
    // textEdited is silent on setText, which lets show(true) fill the field without sending the
    // value back to the state as if it had been typed.
    QObject::connect(field, &QLineEdit::textEdited, box,
                     [page, key, show, onChanged](const QString &text) {
                         if (!page)
                             return;
                         page->state().typeWidth(*key, text);
                         show(false);
                         onChanged();
                     });
    // A restore of the defaults shows the stored values again.
    refreshers.append([show] { show(true); });
    // Fills the box for the first time; until here the buttons, captions and field have no values.
    show(true);
    return box;
}

} // namespace

QCoro::Task<> showColumnSettings(QPointer<BuilderHost> host)
{
    if (!host)
        co_return;
    const bool crm = !host->state().flavour().hasMetadata;
    QPointer<BuilderHost> page = host;
    // The CRM cards hold little more than the width box, so their dialog is smaller.
    const QSize size = crm ? QSize(600, 400) : QSize(720, 520);
    std::function<QWidget *(QWidget *)> content = [=](QWidget *holder) {
        auto *content = new QWidget(holder);
        content->setObjectName(QStringLiteral("columnSettings"));
        content->setMinimumSize(size);
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *list = new QWidget(scroll);
        auto *cards = new QVBoxLayout(list);
        // Collects one refresh function for each width box. It is shared because the handler of
        // the defaults button uses it long after this function has returned.
        auto refreshers = std::make_shared<QList<std::function<void()>>>();
        // A copy of the selection to build the cards from. The alias handler later uses a card's
        // index in the live selection, so the columns must keep their order while the dialog is
        // open.
        const QList<SelectedColumn> selected = page->state().query().selectedColumns;
        if (selected.isEmpty()) {
            auto *none = new QLabel(T("dsb_selectte_kolon_yok"), list);
            none->setAlignment(Qt::AlignCenter);
            cards->addWidget(none);
        }
        for (qsizetype i = 0; i < selected.size(); ++i) {
            const SelectedColumn entry = selected.at(i);
            // All handlers of a card share this key. It must be shared and not copied, because
            // editing the alias changes the key and each handler has to follow.
            auto key = std::make_shared<QString>(columnKey(entry));
            auto *card = new QFrame(list);
            card->setObjectName(QStringLiteral("settingsCard_%1").arg(i));
            card->setStyleSheet(QStringLiteral("QFrame#%1{border:1px solid %2;border-radius:8px;}")
                                    .arg(card->objectName(), entry.joinId
                                                                 ? QStringLiteral("#C5CAE9")
                                                                 : QStringLiteral("#BBDEFB")));
            auto *cardLayout = new QVBoxLayout(card);
            auto *head = new QHBoxLayout;
            auto *title = new QLabel(
                crm ? entry.alias.value_or(entry.column.label()) : entry.column.label(), card);
            title->setStyleSheet(QStringLiteral("font-weight:bold;"));
            head->addWidget(title);
            if (!crm) {
                auto *name = new QLabel(u'(' + entry.column.name + u')', card);
                name->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
                head->addWidget(name);
            }
            head->addStretch(1);
            cardLayout->addLayout(head);
            auto *preview = new QLabel(card);
            // Everything in this block needs metadata; without it a card has only its title and
            // width box.
            if (!crm) {
                auto *hidden = new QPushButton(card);
                hidden->setObjectName(QStringLiteral("visibility"));
                hidden->setToolTip(T("dsb_gizli_ipucu"));
                const auto showHidden = [page, key, hidden] {
                    // Hidden is told by the presence of the entry, not by its value, and the
                    // button is drawn from the state after each click instead of keeping a flag of
                    // its own.
                    const bool isHidden =
                        page && page->state().metadataOf(*key).contains(meta::hidden);
                    hidden->setText(isHidden ? T("dsb_gizli") : T("dsb_gorunur"));
                    hidden->setIcon(tmpl::MaterialIcon::icon(
                        isHidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                        isHidden ? Qt::white : QColor(0x616161), 16));
                    hidden->setStyleSheet(
                        isHidden
                            ? QStringLiteral("background:#616161;color:white;border-radius:10px;"
                                             "padding:2px 8px;")
                            : QStringLiteral("background:#F5F5F5;color:#616161;border:1px solid "
                                             "#E0E0E0;border-radius:10px;padding:2px 8px;"));
                };
                showHidden();
                QObject::connect(hidden, &QPushButton::clicked, card, [page, key, showHidden] {
                    if (page)
                        page->state().toggleHidden(*key);
                    showHidden();
                });
                head->addWidget(hidden);
                auto *chip = new QLabel(entry.table.label(), card);
                chip->setStyleSheet(QStringLiteral("background:#F5F5F5;color:#616161;border-radius:"
                                                   "8px;padding:2px 6px;font-size:11px;"));
                head->addWidget(chip);
                auto *fields = new QHBoxLayout;
                // No alias and an empty alias look the same in this field, although columnKey
                // treats them differently.
                auto *alias = new QLineEdit(entry.alias.value_or(QString()), card);
                alias->setObjectName(QStringLiteral("settingsAlias"));
                alias->setPlaceholderText(QStringLiteral("kullanici_adi"));
                alias->setLayoutDirection(Qt::LeftToRight);
                alias->setToolTip(T("dsb_sql_alias"));
                auto *header = new QLineEdit(
                    page->state().metadataOf(*key).value(meta::header).toString(), card);
                header->setObjectName(QStringLiteral("settingsHeader"));
                header->setPlaceholderText(T("dsb_sutun_basligi_ipucu"));
                header->setToolTip(T("dsb_sutun_basligi"));
                fields->addWidget(alias);
                fields->addWidget(header);
                cardLayout->addLayout(fields);
                QObject::connect(
                    alias, &QLineEdit::textEdited, card, [page, key, i](const QString &text) {
                        if (!page)
                            return;
                        // Runs on each keystroke. A refused alias gives a notice and leaves the
                        // key and the page as they were.
                        const BuilderNotice said = page->state().updateAlias(int(i), text);
                        page->notify(said);
                        // After an accepted alias the card must use the column's new key at once.
                        // A column keyed "users.name" that gets the alias "ad" is then found under
                        // "ad", and the width, header and route handlers read that from the shared
                        // key.
                        if (said.isNone()) {
                            *key = columnKey(page->state().query().selectedColumns.at(i));
                            page->changed(Change::select);
                        }
                    });
                QObject::connect(header, &QLineEdit::textEdited, card,
                                 [page, key](const QString &text) {
                                     if (page)
                                         page->state().setHeader(*key, text);
                                 });
                auto *links = new QHBoxLayout;
                auto *route = new QComboBox(card);
                route->setObjectName(QStringLiteral("settingsRoute"));
                route->setToolTip(T("dsb_route"));
                // The empty data of the first entry stands for no route; the handler below turns
                // it into nullopt.
                route->addItem(T("dsb_yok"), QString());
                for (const QString &name : columnRoutes())
                    route->addItem(name, name);
                auto *source = new QComboBox(card);
                source->setObjectName(QStringLiteral("settingsSource"));
                source->setToolTip(T("dsb_deger_kaynagi"));
                links->addWidget(route, 1);
                links->addWidget(source, 1);
                cardLayout->addLayout(links);
                preview->setObjectName(QStringLiteral("routePreview"));
                preview->setStyleSheet(
                    QStringLiteral("color:#0D47A1;font-family:monospace;font-size:11px;"));
                preview->setLayoutDirection(Qt::LeftToRight);
                cardLayout->addWidget(preview);
                // Brings the link controls in line with the state. The list of sources is built
                // anew each time, because an alias edited in any card changes both the names and
                // the keys it shows.
                const auto showLink = [page, key, route, source, preview] {
                    if (!page)
                        return;
                    const QJsonObject settings = page->state().metadataOf(*key);
                    // Clearing and filling the boxes would emit currentIndexChanged, and the
                    // handlers below would write half-built choices to the state and call this
                    // function again.
                    const QSignalBlocker a(route), b(source);
                    const int at = route->findData(settings.value(meta::namedRoute).toString());
                    // Index 0 is the entry for no route and -1 a route that the list does not
                    // have; both show the first entry.
                    route->setCurrentIndex(settings.contains(meta::namedRoute) && at > 0 ? at : 0);
                    source->clear();
                    int shown = 0;
                    const QList<SelectedColumn> &all = page->state().query().selectedColumns;
                    for (qsizetype j = 0; j < all.size(); ++j) {
                        const QString other = columnKey(all.at(j));
                        QString text = all.at(j).shownName();
                        if (other == *key)
                            text += T("dsb_kendisi");
                        source->addItem(text, other);
                        // Without a stored source the column is its own: toString falls back to
                        // the card's key, so the entry with that key is the one shown.
                        if (other == settings.value(meta::routeParamColumnKey).toString(*key))
                            shown = int(j);
                        if (other == *key && !settings.contains(meta::routeParamColumnKey))
                            shown = int(j);
                    }
                    source->setCurrentIndex(shown);
                    // A source and a preview make sense only with a route, so both stay hidden
                    // until one is set.
                    const bool linked = settings.contains(meta::namedRoute);
                    source->setVisible(linked);
                    preview->setVisible(linked);
                    preview->setText(QStringLiteral("→ ") + page->state().routePreview(*key));
                };
                showLink();
                QObject::connect(
                    route, &QComboBox::currentIndexChanged, card, [page, key, route, showLink] {
                        if (!page)
                            return;
                        const QString chosen = route->currentData().toString();
                        // Passing nullopt takes the route away. The state is written before
                        // showLink reads it back.
                        page->state().setRoute(
                            *key, chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
                        showLink();
                    });
                QObject::connect(
                    source, &QComboBox::currentIndexChanged, card, [page, key, source, showLink] {
                        // An index below 0 means that nothing is selected, so there is no key to
                        // store.
                        if (!page || source->currentIndex() < 0)
                            return;
                        page->state().setRouteSource(*key, source->currentData().toString());
                        showLink();
                    });
            }
            // The change callback is empty: the box writes widths to the state itself, and the
            // page hears of them when the save button is pressed.
            QWidget *box = widthBox(
                page, key, card, [] {}, *refreshers);
            cardLayout->addWidget(box);
            cards->addWidget(card);
        }
        cards->addStretch(1);
        scroll->setWidget(list);
        layout->addWidget(scroll, 1);
        QHBoxLayout *row = new QHBoxLayout;
        auto *defaults = dialogButton(T("dsb_varsayilana_don"), QStringLiteral("defaultsButton"),
                                      false, content);
        row->addWidget(defaults);
        row->addStretch(1);
        auto *close = dialogButton(T("dsb_kapat"), QStringLiteral("closeButton"), false, content);
        auto *save = dialogButton(T("dsb_kaydet"), QStringLiteral("saveButton"), true, content);
        row->addWidget(close);
        row->addWidget(save);
        layout->addLayout(row);
        // Resets the state first and then the widgets. The width boxes reread their values; the
        // other fields are found by object name and set by hand, since they have no refresh
        // function in the list.
        QObject::connect(defaults, &QPushButton::clicked, content, [page, refreshers, content] {
            if (!page)
                return;
            page->state().restoreDefaults();
            for (const std::function<void()> &refresh : *refreshers)
                refresh();
            for (QLabel *preview : content->findChildren<QLabel *>(QStringLiteral("routePreview")))
                preview->hide();
            for (QPushButton *hidden :
                 content->findChildren<QPushButton *>(QStringLiteral("visibility")))
                hidden->setText(T("dsb_gorunur"));
            // clear() does not emit textEdited, so emptying the fields does not write empty
            // headers to the state.
            for (QLineEdit *header :
                 content->findChildren<QLineEdit *>(QStringLiteral("settingsHeader")))
                header->clear();
            for (QComboBox *route :
                 content->findChildren<QComboBox *>(QStringLiteral("settingsRoute"))) {
                // Without the blocker the reset would run the route handler for each card, writing
                // to the state again and rebuilding its source list.
                const QSignalBlocker block(route);
                route->setCurrentIndex(0);
            }
            for (QComboBox *source :
                 content->findChildren<QComboBox *>(QStringLiteral("settingsSource")))
                source->hide();
        });
        QObject::connect(close, &QPushButton::clicked, content,
                         [content] { closeDialogOf(content); });
        // The fields have written to the state as they were edited, so there is nothing left to
        // collect: this only tells the page to refresh everything and closes the dialog. The close
        // button undoes nothing.
        QObject::connect(save, &QPushButton::clicked, content, [page, content] {
            if (page)
                page->changed(Change::everything);
            closeDialogOf(content);
        });
        return content;
    };
    co_await openBuilderDialog(host, crm ? T("dsb_kolon_genislikleri") : T("dsb_kolon_ayarlari"),
                               size, std::move(content));
}

// ---- running -----------------------------------------------------------------------------------

void runQuery(BuilderHost *host)
{
    // The state decides whether the query can run; its refusal is shown to the user and no dialog
    // is opened.
    const BuilderNotice refusal = host->state().runCheck();
    if (!refusal.isNone()) {
        host->notify(refusal);
        return;
    }
    // The ordered document goes through its text to become the QJsonObject that the report view
    // takes; the text is what carries it between the two types.
    const QJsonObject document =
        QJsonDocument::fromJson(host->state().runDocument().toJson()).object();
    // A copy, so the report keeps the widths it was started with.
    const WidthTable widths = host->state().query().columnSizes;
    // Only a pointer is passed on, so the flavour must still exist when the dialog builds its
    // body.
    const DatasetFlavour *flavour = &host->state().flavour();
    core::DialogOptions options;
    options.scrollable = false;
    options.constraints = QSize(1100, 720);
    // The lambda captures nothing and gets everything as parameters: a coroutine copies its
    // parameters into its frame, whereas captures live in the lambda object, which is gone at the
    // end of this statement while the dialog is still open.
    core::fireAndForget(
        [](QPointer<BuilderHost> page, QJsonObject doc, WidthTable table, const DatasetFlavour *f,
           core::DialogOptions opts) -> QCoro::Task<> {
            if (!page)
                co_return;
            // Copies the document and the widths again for the body, so it does not depend on the
            // coroutine's own variables.
            core::DialogBodyBuilder body = [doc, table, f](core::Context,
                                                           core::DialogRefresh) -> QWidget * {
                auto *view = new DatasetBuilderReportView(doc, table, *f);
                view->setObjectName(QStringLiteral("builderReport"));
                // Keeps the report usable within the dialog's limit of 1100 x 720; the dialog
                // itself does not scroll, so the view has to fit.
                view->setMinimumSize(900, 560);
                return view;
            };
            co_await core::Manager::openDialog(std::move(body), page, opts);
        }(QPointer<BuilderHost>(host), document, widths, flavour, options),
        "dataset run");
}

} // namespace intelligence::builder
