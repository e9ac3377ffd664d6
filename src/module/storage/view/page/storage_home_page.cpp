/*
 * Shows the club's folders as a strip of buttons above a scrolling column with the selected
 * folder's details, its files and the create-folder form. State lives in one StorageNotifier owned
 * by StorageHomePage; both pages listen to its changed signal and redraw from it in their rebuild
 * methods. User actions go the other way: a tap calls the notifier, directly or through a
 * fire-and-forget coroutine, and no handler edits the file list itself. Sections are thrown away
 * and built again on a change, except the create form and an upload control whose folder is still
 * selected. Callbacks that may outlive the page hold the notifier in a QPointer.
 */
#include "module/storage/view/page/storage_home_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/storage/storage_constants.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/busy_bar.h"
#include "widget/display/network_image.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/upload/storage_upload_widget.h"

#include <QCoroSignal>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace storage {

using core::Lang;
using core::ServerRecord;

namespace {

constexpr int kTileMaxWidth = 200;
constexpr int kTileGap = 12;
// Width divided by height, so a tile 150 wide is 200 high.
constexpr double kTileAspect = 0.75;
constexpr int kStripHeight = 70;
constexpr int kUploadAreaHeight = 80;

// These colours are fixed here, while the primary, surface and onSurface colours used further down
// are read from the theme each time a section is built.
const QColor kBlue(0x19, 0x76, 0xD2);
const QColor kLightBlue(0xE3, 0xF2, 0xFD);
const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kRed(0xE5, 0x39, 0x35);
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kGrey(0x75, 0x75, 0x75);
const QColor kLightGrey(0xEE, 0xEE, 0xEE);

// Built on the first call and shared afterwards. The list goes to the upload control as its
// allowed extensions, so a file kind added here also becomes selectable there.
const QStringList &uploadExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("pdf"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("webp")};
    return extensions;
}

// True means the user lacks the permission, so callers negate it before they build a control. The
// module name is filled in here, which leaves the callers to pass just the code.
bool mayNot(QLatin1StringView permission)
{
    return core::AccountService::yetkiHatasi(QString(kModuleName), QString(permission));
}

// Needs a non-null parent, because the pixmap is rendered for the parent's device pixel ratio to
// stay sharp on scaled screens. The label's fixed size is in logical pixels.
QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// A thin bar 4 high, fixed in both directions so that a layout cannot stretch it across the page.
// Callers with little room pass a smaller width, such as 40 beside a heading or 60 on a tile.
QProgressBar *spinner(QWidget *parent, int width = 120)
{
    auto *bar = widget::busyBar(QString(), parent, widget::kNativeBusyBar);
    bar->setFixedSize(width, 4);
    return bar;
}

// A section heading: an icon and a translated title in the given colour.
QWidget *heading(const QString &icon, const QString &key, const QColor &color, QWidget *parent)
{
    // The layout must stay a QHBoxLayout: the files section casts it back to that type to append a
    // small spinner. The title's stretch of 1 pushes such an addition to the far end of the row.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    layout->addWidget(iconLabel(icon, color, 22, row));
    auto *title = new QLabel(Lang::txt(key), row);
    title->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(color.name()));
    layout->addWidget(title, 1);
    return row;
}

// Tiles in rows, each at most 200 wide and 12 apart, a tile as high as its width / 0.75. The
// grid has the height its rows need; the page around it scrolls.
class FileGrid final : public QWidget
{
public:
    explicit FileGrid(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("fileGrid"));
        // The flag makes the surrounding layout ask heightForWidth for the width it really gives,
        // so the grid grows taller when the page narrows and its rows wrap.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Takes ownership through the parent link but does not place the tile; placing happens in
    // resizeEvent. The tiles are therefore added before the grid enters a layout and receives its
    // size. The order of the calls is the order on screen.
    void addTile(QWidget *tile)
    {
        tile->setParent(this);
        m_tiles.append(tile);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Without this return an empty grid would compute zero rows and one negative gap, a height
        // of -12.
        if (m_tiles.isEmpty())
            return 0;
        const auto [columns, tileWidth] = metrics(width);
        // Division rounded up, so a partly filled last row counts. At width 640 there are 4
        // columns of 151 and a tile is 201 high; 5 tiles need (5 + 3) / 4 = 2 rows and 2 * 201 +
        // 12 = 414 in height.
        const int rows = int((m_tiles.size() + columns - 1) / columns);
        return rows * tileHeight(tileWidth) + (rows - 1) * kTileGap;
    }
    QSize sizeHint() const override { return {640, heightForWidth(640)}; }
    QSize minimumSizeHint() const override { return {100, heightForWidth(100)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Uses the same metrics as heightForWidth, so the rows laid out here fill exactly the
        // height that was asked for. A change to one calculation must reach the other.
        const auto [columns, tileWidth] = metrics(width());
        const int height = tileHeight(tileWidth);
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        for (qsizetype i = 0; i < m_tiles.size(); ++i) {
            const int column = int(i % columns);
            const int row = int(i / columns);
            // Mirrored for right-to-left languages: at width 640 with tiles of 151, the first
            // column starts at 0 normally and at 640 - 0 - 151 = 489 when mirrored.
            int x = column * (tileWidth + kTileGap);
            if (rightToLeft)
                x = width() - x - tileWidth;
            m_tiles.at(i)->setGeometry(x, row * (height + kTileGap), tileWidth, height);
        }
    }

private:
    static std::pair<int, int> metrics(int width)
    {
        // One gap is added to the width because n tiles have n - 1 gaps between them. Width 200
        // gives 212 / 212 = 1 column of 200, while 201 rounds up to 2 columns of (201 - 12) / 2 =
        // 94. Rounding up is what keeps a tile from passing the maximum width. The lower bound of
        // 1 keeps the later divisions by the column count valid for a zero or negative width.
        const int columns =
            std::max(1, int(std::ceil(double(width + kTileGap) / (kTileMaxWidth + kTileGap))));
        const int tileWidth = std::max(1, (width - kTileGap * (columns - 1)) / columns);
        return {columns, std::min(tileWidth, kTileMaxWidth)};
    }
    static int tileHeight(int tileWidth) { return int(std::lround(tileWidth / kTileAspect)); }

    QList<QWidget *> m_tiles;
};

// The upper part of a tile: a tap hands the file to the picker, when there is one.
class PictureArea final : public QWidget
{
public:
    // An empty function means there is nobody to report to: the area then keeps the normal cursor
    // and hands its clicks on to QWidget.
    PictureArea(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("filePicture"));
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap counts on release, and just when the left button comes up inside the area, so the
        // user can still cancel by dragging off the picture.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap) {
            // The callback may close the dialog around this tile.
            const std::function<void()> tap = m_onTap;
            // Called through the local copy, since the member may be destroyed together with this
            // widget during the call. Nothing after it touches the object.
            tap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Puts a label and its input side by side, sharing the width about 2 to 3. Adding them to the
// layout makes the row their parent, so they live as long as the row does.
QWidget *buildRow(QWidget *label, QWidget *input, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("formRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(16);
    layout->addWidget(label, 2);
    layout->addWidget(input, 3);
    return row;
}

// StorageHomePage

StorageHomePage::StorageHomePage(StorageNotifier::OnSelect onSelect, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new StorageNotifier(this))
{
    setObjectName(QStringLiteral("storageHomePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The spinner shares the column with the strip and the management page. Rebuild shows either
    // the spinner or the other two, and a hidden widget takes no room in the layout.
    m_spinner = new QWidget(this);
    auto *spinnerLayout = new QVBoxLayout(m_spinner);
    spinnerLayout->addStretch();
    spinnerLayout->addWidget(spinner(m_spinner), 0, Qt::AlignCenter);
    spinnerLayout->addStretch();
    column->addWidget(m_spinner, 1);

    m_strip = new QScrollArea(this);
    m_strip->setObjectName(QStringLiteral("folderStrip"));
    m_strip->setFixedHeight(kStripHeight);
    m_strip->setWidgetResizable(true);
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(m_strip);

    // The management page connects to the notifier inside its own constructor, before this page
    // does, so on a change it redraws first. It keeps a reference to the notifier, which must
    // therefore exist before this line.
    m_management = new StorageManagementPage(*m_notifier, this);
    column->addWidget(m_management, 1);

    connect(m_notifier, &core::ChangeNotifier::changed, this, &StorageHomePage::rebuild);
    // Draws the initial state before loading begins. The notifier's later changes come back
    // through the connection made above, so connecting has to precede init or the first change
    // could be missed.
    rebuild();
    // The picker callback is handed over here and kept by the notifier, not by the page. The
    // constructor does not wait for the folders.
    core::fireAndForget(m_notifier->init(std::move(onSelect)), "storage folders");
}

StorageHomePage::~StorageHomePage() = default;

// Looks up a strip button by its folder's object id. Null when the strip has no such folder or has
// not been built yet.
QWidget *StorageHomePage::folderButton(const QString &folderId) const
{
    for (QWidget *button : folderButtons()) {
        if (button->property("folderId").toString() == folderId)
            return button;
    }
    return nullptr;
}

QList<QWidget *> StorageHomePage::folderButtons() const
{
    if (!m_stripRow)
        return {};
    QList<QWidget *> buttons;
    // Direct children only, so widgets nested inside a button are not picked up. The row pointer
    // refers to the newest strip, which leaves out buttons of a replaced row that still await
    // deletion.
    for (QWidget *child : m_stripRow->findChildren<QWidget *>(QStringLiteral("folderButton"),
                                                              Qt::FindDirectChildrenOnly))
        buttons.append(child);
    // Sorted by the position stored at build time, so the result follows the notifier's folder
    // order and does not depend on the order of the child list.
    std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) {
        return a->property("position").toInt() < b->property("position").toInt();
    });
    return buttons;
}

// Redraws the strip from the notifier. While folders load it just swaps visibility and returns, so
// the previous row stays in place, hidden, until the loading flag drops and a new row replaces it.
void StorageHomePage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_spinner->setVisible(loading);
    m_strip->setVisible(!loading);
    m_management->setVisible(!loading);
    if (loading)
        return;

    // Read before the row is replaced, because the new content would otherwise start scrolled to
    // the beginning and the tapped folder could jump out of view.
    const int scrolled = m_strip->horizontalScrollBar()->value();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("folderStripRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    const QString selectedId =
        m_notifier->selectedFolder() ? m_notifier->selectedFolder()->objectId() : QString();
    const QColor primary = tmpl::getColors().primary;
    int position = 0;
    for (const ServerRecord &folder : m_notifier->folders()) {
        const QString id = folder.objectId();
        QPointer<StorageNotifier> notifier = m_notifier;
        widget::SButton::Options options;
        // The check for an empty id matters when nothing is selected: selectedId is then empty,
        // and a folder record without an id would otherwise compare equal and turn red.
        options.bgColor = (!selectedId.isEmpty() && id == selectedId) ? kRed : primary;
        options.height = 46;
        // The text width plus 40 for padding, held between 110 and 240. A name 50 wide gives 90
        // and is raised to 110, one of 120 gives 160, and one of 260 gives 300 and is cut back to
        // 240.
        options.width = std::clamp(
            QFontMetrics(font()).horizontalAdvance(StorageNotifier::getFolderName(folder)) + 40,
            110, 240);
        // The record is captured by value, because the notifier may replace its folder list while
        // this button is still on screen. The QPointer covers a tap that arrives after the
        // notifier is gone.
        options.onTab = [notifier, folder] {
            if (notifier)
                notifier->setSelectedFolder(folder);
        };
        auto *button =
            new widget::SButton(StorageNotifier::getFolderName(folder), std::move(options), row);
        button->setObjectName(QStringLiteral("folderButton"));
        button->setProperty("folderId", id);
        button->setProperty("position", position++);
        layout->addWidget(button);
    }
    layout->addStretch();
    // A folder's own button asks for this rebuild from inside its tap: the old row goes later.
    widget::replaceScrollContent(m_strip, row);
    // Must follow the replacement, so that folderButtons searches the row now on display.
    m_stripRow = row;
    widget::restoreScroll(m_strip->horizontalScrollBar(), scrolled);
}

// StorageManagementPage

StorageManagementPage::StorageManagementPage(StorageNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("storageManagementPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_spinner = new QWidget(this);
    auto *spinnerLayout = new QVBoxLayout(m_spinner);
    spinnerLayout->addWidget(spinner(m_spinner), 0, Qt::AlignCenter);
    outer->addWidget(m_spinner, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("storageScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column's lasting content is the create section followed by a stretch. Rebuild inserts
    // the folder detail at index 0, above both, and the stretch keeps short content at the top.
    auto *holder = new QWidget(m_scroll);
    holder->setObjectName(QStringLiteral("storageColumn"));
    m_column = new QVBoxLayout(holder);
    m_column->setContentsMargins(12, 8, 12, 16);
    m_column->setSpacing(12);
    // Built once and before the first rebuild, because updateCreateSection uses the name input and
    // the actions row that this call creates. Staying outside the rebuilt part, the input keeps
    // its focus and cursor when the notifier changes.
    m_create = buildCreateFolderSection();
    m_column->addWidget(m_create);
    m_column->addStretch(1);
    m_scroll->setWidget(holder);
    outer->addWidget(m_scroll, 1);

    connect(&m_notifier, &core::ChangeNotifier::changed, this, &StorageManagementPage::rebuild);
    rebuild();
}

StorageManagementPage::~StorageManagementPage() = default;

// Null when no folder is selected and also when the selected folder is not the root.
QWidget *StorageManagementPage::rootNotice() const
{
    return m_detail ? m_detail->findChild<QWidget *>(QStringLiteral("rootNotice")) : nullptr;
}

QWidget *StorageManagementPage::fileTile(const QString &fileId) const
{
    for (QWidget *tile : fileTiles()) {
        if (tile->property("fileId").toString() == fileId)
            return tile;
    }
    return nullptr;
}

// The tiles of the detail section on display, found at any depth because they sit inside the grid.
// Empty without a selected folder, while its files load, and for an empty folder.
QList<QWidget *> StorageManagementPage::fileTiles() const
{
    return m_detail ? m_detail->findChildren<QWidget *>(QStringLiteral("fileTile"))
                    : QList<QWidget *>();
}

// Replaces the detail section with one drawn from the notifier's present state. The upload control
// is the exception: it is lifted out of the old section, offered to the new one, and retired if
// the new one does not take it. The order of these steps decides whether a running upload
// survives.
void StorageManagementPage::rebuild()
{
    // Messages of the notifier show over this page's window.
    m_notifier.setContext(this);
    const bool loading = m_notifier.isLoading();
    m_spinner->setVisible(loading);
    m_scroll->setVisible(!loading);

    const std::optional<ServerRecord> &selected = m_notifier.selectedFolder();
    // An upload under way keeps its control while its folder stays selected.
    QPointer<QWidget> keptUpload;
    if (selected && m_uploadHolder && m_uploadFolderId == selected->objectId()) {
        keptUpload = m_uploadHolder;
        // Detached before the old section is retired below. As a child of that section it would be
        // destroyed with it, and the upload with it.
        keptUpload->setParent(nullptr);
    } else if (m_uploadHolder) {
        // The selection moved to another folder or was cleared. The control's upload path contains
        // the old folder's id, so it cannot be reused for a new one.
        widget::retireWidget(m_uploadHolder);
        m_upload = nullptr;
        m_uploadFolderId.clear();
    }
    if (m_detail) {
        widget::retireWidget(m_detail);
        m_detail = nullptr;
    }
    if (selected) {
        // Null unless a control was kept. The builder called next reads this field to choose
        // between reusing the control and making a new one.
        m_uploadHolder = keptUpload;
        m_detail = buildFolderDetailSection(*selected);
        m_column->insertWidget(0, m_detail);
        // Still without a parent, the control was not placed in the new section. That happens when
        // the same folder's new record says it is the root, or when the upload permission is gone.
        // It would otherwise linger as a parentless widget.
        if (m_uploadHolder && !m_uploadHolder->parent()) {
            widget::retireWidget(m_uploadHolder);
            m_upload = nullptr;
            m_uploadFolderId.clear();
        }
    }
    updateCreateSection();
}

// Returns a section without a parent; the caller's layout adopts it. Besides reading the notifier
// it depends on m_uploadHolder, which rebuild must have set to the control to reuse or to null,
// and it fills that field when it makes a new control.
QWidget *StorageManagementPage::buildFolderDetailSection(const ServerRecord &folder)
{
    const bool root = StorageNotifier::isRootFolder(folder);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Header.
    auto *header = new QFrame(content);
    header->setObjectName(QStringLiteral("folderHeader"));
    // The style names the frame's object name because a style sheet also applies to child widgets.
    // Without the selector the labels inside would get the rounded background too. The other
    // framed parts below follow the same pattern.
    header->setStyleSheet(QStringLiteral("#folderHeader { background: %1; border-radius: 12px; }")
                              .arg(kLightBlue.name()));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 10, 8, 10);
    headerRow->setSpacing(10);
    headerRow->addWidget(
        iconLabel(root ? QStringLiteral("folder_special") : QStringLiteral("folder_open"), kBlue,
                  32, header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *name = new QLabel(StorageNotifier::getFolderName(folder), header);
    name->setObjectName(QStringLiteral("folderTitle"));
    name->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(kBlue.name()));
    titles->addWidget(name);
    auto *code =
        new QLabel(QStringLiteral("Kod: ") + StorageNotifier::getFolderCode(folder), header);
    code->setObjectName(QStringLiteral("folderCode"));
    code->setStyleSheet(QStringLiteral("color: %1;").arg(kGrey.name()));
    titles->addWidget(code);
    headerRow->addLayout(titles, 1);
    auto *count =
        new QLabel(StorageNotifier::getFolderMediaCount(folder) + QStringLiteral(" dosya"), header);
    count->setObjectName(QStringLiteral("folderCount"));
    count->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 10px; "
                                        "padding: 3px 10px; font-weight: 600;")
                             .arg(kBlue.name()));
    headerRow->addWidget(count, 0, Qt::AlignVCenter);
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("closeFolder"));
    close->setAutoRaise(true);
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), kRed, 22));
    close->setToolTip(Lang::txt(QStringLiteral("kapat")));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this,
            [this] { m_notifier.setSelectedFolder(std::nullopt); });
    headerRow->addWidget(close, 0, Qt::AlignVCenter);
    column->addWidget(header);

    // The root folder's notice, or the upload area.
    if (root) {
        auto *notice = new QFrame(content);
        notice->setObjectName(QStringLiteral("rootNotice"));
        QColor fill = kOrange;
        fill.setAlphaF(0.12);
        // The fill is written as HexArgb because the plain colour name drops the alpha, which
        // would turn the 12 percent tint into solid orange.
        notice->setStyleSheet(QStringLiteral("#rootNotice { background: %1; border: 1px solid %2; "
                                             "border-radius: 10px; }")
                                  .arg(fill.name(QColor::HexArgb), kOrange.name()));
        auto *noticeRow = new QHBoxLayout(notice);
        noticeRow->setContentsMargins(12, 10, 12, 10);
        noticeRow->addWidget(iconLabel(QStringLiteral("info"), kOrange, 22, notice));
        auto *text =
            new QLabel(Lang::txt(QStringLiteral("root_klasor_dosya_yukleme_uyarisi")), notice);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(kOrange.darker(130).name()));
        noticeRow->addWidget(text, 1);
        column->addWidget(notice);
    } else if (!mayNot(kUploadPermission)) {
        column->addWidget(heading(QStringLiteral("cloud_upload"), QStringLiteral("dosya_yukle"),
                                  kGreen, content));
        // A control kept by rebuild is placed again as it is, with its progress. Adding it to the
        // layout gives it a parent, which rebuild tests afterwards.
        if (!m_uploadHolder)
            m_uploadHolder = buildUploadArea(folder);
        column->addWidget(m_uploadHolder);
        // Taken out of the previous section, it was hidden on the way.
        m_uploadHolder->setVisible(true);
    }

    // The files.
    auto *contentHeading =
        heading(QStringLiteral("photo_library"), QStringLiteral("klasor_icerigi"),
                tmpl::getColors().onSurface, content);
    if (m_notifier.isLoadingFiles()) {
        auto *small = spinner(contentHeading, 40);
        small->setObjectName(QStringLiteral("filesLoading"));
        // Relies on heading() returning a widget with a horizontal box layout; the cast is
        // unchecked.
        static_cast<QHBoxLayout *>(contentHeading->layout())->addWidget(small);
    }
    column->addWidget(contentHeading);
    // Loading comes before the other two cases, so files still held from an earlier load are not
    // shown as the content of the folder being loaded, and an unfinished load does not read as an
    // empty folder.
    if (m_notifier.isLoadingFiles()) {
        column->addSpacing(100);
        column->addWidget(spinner(content), 0, Qt::AlignHCenter);
    } else if (!m_notifier.files().isEmpty()) {
        auto *grid = new FileGrid(content);
        for (const ServerRecord &file : m_notifier.files())
            grid->addTile(buildFileTile(file));
        column->addWidget(grid);
    } else {
        auto *empty = new QWidget(content);
        empty->setObjectName(QStringLiteral("folderEmpty"));
        auto *emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(0, 24, 0, 24);
        emptyColumn->setSpacing(6);
        emptyColumn->addWidget(iconLabel(QStringLiteral("folder_open"), kGrey, 64, empty), 0,
                               Qt::AlignHCenter);
        auto *title = new QLabel(Lang::txt(QStringLiteral("klasor_bos")), empty);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(
            QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(kGrey.name()));
        emptyColumn->addWidget(title);
        // The root folder has no upload control, so the hint to begin by uploading would lead
        // nowhere there.
        if (!root) {
            auto *hint =
                new QLabel(Lang::txt(QStringLiteral("dosya_yukleyerek_baslayabilirsiniz")), empty);
            hint->setObjectName(QStringLiteral("emptyHint"));
            hint->setAlignment(Qt::AlignCenter);
            hint->setWordWrap(true);
            hint->setStyleSheet(QStringLiteral("color: %1;").arg(kGrey.name()));
            emptyColumn->addWidget(hint);
        }
        column->addWidget(empty);
    }

    auto *section = new widget::SContentPrimaryContainer(content);
    section->setObjectName(QStringLiteral("folderDetail"));
    return section;
}

// Makes the control for one folder and records that folder's id, which rebuild later compares with
// the selection to decide whether the control may stay. The caller stores the returned widget in
// m_uploadHolder.
QWidget *StorageManagementPage::buildUploadArea(const ServerRecord &folder)
{
    auto *face = new QFrame;
    face->setObjectName(QStringLiteral("uploadFace"));
    face->setFixedHeight(kUploadAreaHeight);
    QColor fill = kGreen;
    fill.setAlphaF(0.06);
    face->setStyleSheet(QStringLiteral("#uploadFace { background: %1; border: 2px dashed %2; "
                                       "border-radius: 12px; }")
                            .arg(fill.name(QColor::HexArgb), kGreen.name()));
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(14);
    row->addStretch();
    row->addWidget(iconLabel(QStringLiteral("cloud_upload"), kGreen, 40, face));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(Lang::txt(QStringLiteral("dosya_sec_yukle")), face);
    title->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; border: none; background: "
                                        "transparent;")
                             .arg(kGreen.name()));
    texts->addWidget(title);
    auto *types = new QLabel(QStringLiteral("JPG, PNG, PDF, GIF destekleniyor"), face);
    types->setStyleSheet(
        QStringLiteral("color: %1; border: none; background: transparent;").arg(kGrey.name()));
    texts->addWidget(types);
    row->addLayout(texts);
    row->addStretch();

    QPointer<StorageNotifier> notifier = &m_notifier;
    m_uploadFolderId = folder.objectId();
    // The folder id is fixed in the path here: a folder with id "abc" uploads to "upload/abc",
    // whatever is selected later.
    m_upload = new widget::StorageUploadWidget(
        widget::StorageUploadOptions{.allowedExtensions = uploadExtensions(),
                                     .modulePath = QString(kModuleName),
                                     .uploadPath = QString(kUploadEndpoint) + folder.objectId()},
        face, [notifier](const widget::UploadOutcome &outcome) {
            if (!notifier)
                return;
            // A 2xx answer means the file is there, record or not: the page reloads and says
            // so rather than inviting a second copy.
            if (outcome.stored)
                core::fireAndForget(notifier->onFileUploaded(), "storage upload reload");
            else
                notifier->onFileUploadFailed();
        });
    return m_upload;
}

// Builds one tile without a parent; the grid adopts it. The file id is stored as a property for
// fileTile to find. The record is copied into the handlers, because the notifier's file list may
// be replaced while the tile is still shown.
QWidget *StorageManagementPage::buildFileTile(const ServerRecord &file)
{
    const QString id = file.objectId();
    auto *tile = new QFrame;
    tile->setObjectName(QStringLiteral("fileTile"));
    tile->setProperty("fileId", id);
    const QColor surface = tmpl::getColors().surface;
    tile->setStyleSheet(QStringLiteral("#fileTile { background: %1; border: 1px solid %2; "
                                       "border-radius: 16px; }")
                            .arg(surface.name(), kLightGrey.darker(110).name()));
    auto *column = new QVBoxLayout(tile);
    // The margin of 1 leaves the tile's border visible around the picture. The radii shrink to
    // match: 16 for the tile, 15 for the picture area inside the border and 14 for the image.
    column->setContentsMargins(1, 1, 1, 8);
    column->setSpacing(4);

    // The picture, with the delete button and the deleting layer over it.
    auto *top = new QWidget(tile);
    // The grid serves as a stack: its widgets share cell 0,0, and those created later lie on top.
    // The picture must therefore come before the deleting layer and the delete button.
    auto *stack = new QGridLayout(top);
    stack->setContentsMargins(0, 0, 0, 0);
    std::function<void()> onTap;
    // Without a picker callback the function stays empty, and the picture does not react to taps.
    // This is how the same page serves both management and picking.
    if (m_notifier.onSelect()) {
        QPointer<StorageNotifier> notifier = &m_notifier;
        onTap = [notifier, file] {
            if (notifier && notifier->onSelect()) {
                // Copied before the call, since the callback may close the dialog and destroy the
                // notifier that owns the original while it is still running.
                const StorageNotifier::OnSelect select = notifier->onSelect();
                select(file);
            }
        };
    }
    auto *picture = new PictureArea(std::move(onTap), top);
    // A plain QWidget subclass does not paint a style sheet background by itself; this attribute
    // makes it do so.
    picture->setAttribute(Qt::WA_StyledBackground);
    picture->setStyleSheet(QStringLiteral("#filePicture { background: %1; border-top-left-radius: "
                                          "15px; border-top-right-radius: 15px; }")
                               .arg(kLightGrey.name()));
    auto *pictureLayout = new QVBoxLayout(picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    auto *placeholder = iconLabel(QStringLiteral("insert_drive_file"), kGrey, 48, picture);
    placeholder->setAlignment(Qt::AlignCenter);
    auto *placeholderBox = new QWidget(picture);
    auto *placeholderLayout = new QVBoxLayout(placeholderBox);
    placeholderLayout->addWidget(placeholder, 0, Qt::AlignCenter);
    tmpl::UrlImageOptions imageOptions;
    imageOptions.fit = tmpl::ImageFit::Cover;
    imageOptions.thumb = true;
    QWidget *image = tmpl::Template::urlImageWidget(
        placeholderBox, file.get(QString(kFileName)).toString(), imageOptions);
    image->setParent(picture);
    // The image covers the picture area and would receive the mouse events in its place. With this
    // attribute they reach PictureArea, which detects the tap.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside the card's rounded corners.
    if (auto *network = qobject_cast<widget::NetworkImage *>(image))
        network->setCornerRadius(14);
    pictureLayout->addWidget(image);
    stack->addWidget(picture, 0, 0);

    // The id is compared as well, so one tile alone gets the layer. An unset deletingFileId is not
    // equal to any id. The tile being deleted has no delete button, which prevents a second
    // request from it.
    const bool deleting = m_notifier.isDeletingFile() && m_notifier.deletingFileId() == id;
    if (deleting) {
        auto *layer = new QFrame(top);
        layer->setObjectName(QStringLiteral("deletingLayer"));
        layer->setStyleSheet(QStringLiteral("#deletingLayer { background: rgba(0, 0, 0, 140); "
                                            "border-top-left-radius: 15px; "
                                            "border-top-right-radius: 15px; }"));
        auto *layerColumn = new QVBoxLayout(layer);
        layerColumn->addStretch();
        layerColumn->addWidget(spinner(layer, 60), 0, Qt::AlignHCenter);
        auto *text = new QLabel(QStringLiteral("Siliniyor..."), layer);
        text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        text->setAlignment(Qt::AlignCenter);
        layerColumn->addWidget(text);
        layerColumn->addStretch();
        stack->addWidget(layer, 0, 0);
    } else if (!mayNot(kRemoveFilePermission)) {
        // 8 from the picture's corner.
        auto *corner = new QWidget(top);
        auto *cornerLayout = new QHBoxLayout(corner);
        cornerLayout->setContentsMargins(8, 8, 8, 8);
        auto *remove = new QToolButton(corner);
        remove->setObjectName(QStringLiteral("deleteFile"));
        remove->setFixedSize(32, 32);
        remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), Qt::white, 18));
        remove->setIconSize(QSize(18, 18));
        remove->setToolTip(Lang::txt(QStringLiteral("dosya_sil")));
        remove->setCursor(Qt::PointingHandCursor);
        remove->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; "
                                             "border-radius: 16px; }")
                                  .arg(kRed.name()));
        // The dialog coroutine takes its own copy of the record, so it does not matter if a
        // rebuild removes this button while the question is open.
        connect(remove, &QToolButton::clicked, this, [this, file] {
            core::fireAndForget(showDeleteFileDialog(file), "storage delete dialog");
        });
        cornerLayout->addWidget(remove);
        stack->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    }
    // The picture and the text below share the height 3 to 1. A tile 201 high has 201 - 9 - 4 =
    // 188 left after margins and spacing, about 141 for the picture and 47 for the text.
    column->addWidget(top, 3);

    // The kind and the MIME type.
    auto *info = new QWidget(tile);
    auto *infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(10, 0, 10, 0);
    infoColumn->setSpacing(0);
    const QString kind = file.get(QStringLiteral("type")).toString();
    // The kind is shown in capitals, "image" as "IMAGE", and a record with an empty kind reads
    // "FILE".
    auto *type = new QLabel(kind.isEmpty() ? QStringLiteral("FILE") : kind.toUpper(), info);
    type->setObjectName(QStringLiteral("fileType"));
    type->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; font-weight: 700;").arg(kBlue.name()));
    infoColumn->addWidget(type);
    auto *mime = new QLabel(info);
    mime->setObjectName(QStringLiteral("fileMime"));
    mime->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(kGrey.name()));
    const QString mimeText = file.get(QStringLiteral("mimeType")).toString();
    mime->setToolTip(mimeText);
    mime->setText(mimeText);
    mime->setMinimumWidth(1);
    // Lets the label be narrower than its text, so a long MIME type is cut off instead of forcing
    // the tile's content wider. The tooltip set above holds the full text.
    mime->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    infoColumn->addWidget(mime);
    column->addWidget(info, 1);
    return tile;
}

// Builds the lasting part of the form: the heading, the name input and an empty row for actions.
// The button or the progress display is put into that row by updateCreateSection.
QWidget *StorageManagementPage::buildCreateFolderSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(heading(QStringLiteral("create_new_folder"),
                              QStringLiteral("yeni_klasor_olustur"), kBlue, content));

    auto *label = new widget::ShrinkLabel(Lang::txt(QStringLiteral("klasor_adi")) + u'*', content);
    label->setMaxLines(1);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    label->setObjectName(QStringLiteral("folderNameLabel"));
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("klasor_adi");
    options.onSubmit = [this](const QString &) { pressCreate(); };
    // The input works on the notifier's own text controller, so the typed name is state of the
    // notifier; pressCreate and the form check read it from there.
    m_nameInput = new widget::STextInput(&m_notifier.folderName(), std::move(options), content);
    m_nameInput->setObjectName(QStringLiteral("folderNameInput"));
    column->addWidget(buildRow(label, m_nameInput, content));

    m_createActions = new QHBoxLayout;
    m_createActions->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first, so whatever is added to the row later ends up at its far end.
    m_createActions->addStretch();
    column->addLayout(m_createActions);

    auto *section = new widget::SContentPrimaryContainer(content);
    section->setObjectName(QStringLiteral("createFolderSection"));
    return section;
}

// Swaps the create button and the progress row according to the notifier's flag. Each is built
// when its own field is null, so repeated rebuilds in the same state leave the existing widget
// alone, along with its hover and press state.
void StorageManagementPage::updateCreateSection()
{
    const bool creating = m_notifier.isCreatingFolder();
    // The name cannot be edited while the request that uses it is under way.
    m_nameInput->setEnabled(!creating);
    if (creating && !m_creatingRow) {
        widget::retireWidget(m_createButton);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("creatingFolder"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(spinner(row, 60));
        layout->addWidget(new QLabel(QStringLiteral("Klasör oluşturuluyor..."), row));
        m_createActions->addWidget(row);
        m_creatingRow = row;
    } else if (!creating && !m_createButton) {
        widget::retireWidget(m_creatingRow);
        widget::SButton::Options options;
        options.bgColor = kBlue;
        options.width = 180;
        options.height = 44;
        options.iconData = widget::Icons::add;
        options.onTab = [this] { pressCreate(); };
        auto *button =
            new widget::SButton(Lang::txt(QStringLiteral("klasor_olustur")), std::move(options));
        button->setObjectName(QStringLiteral("createFolderButton"));
        m_createActions->addWidget(button);
        m_createButton = button;
    }
}

// Shared by the button and by the submit action of the name input. Submitting can happen without
// the button, so the checks for a running request and an invalid form are made here; in both cases
// nothing is sent and no message appears.
void StorageManagementPage::pressCreate()
{
    if (m_notifier.isCreatingFolder() || !m_notifier.isCreateFormValid())
        return;
    QPointer<StorageNotifier> notifier = &m_notifier;
    const QString name = m_notifier.folderName().text();
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine's frame. Captures would belong to the temporary lambda object,
    // which is gone after this statement while the coroutine may still be suspended.
    core::fireAndForget(
        [](QPointer<StorageNotifier> notifier, QString name) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<bool> creating = notifier->createFolder(name);
            // The result is dropped; the page learns of progress through the notifier's flags.
            co_await std::move(creating);
        }(notifier, name),
        "storage create folder");
}

// Asks for confirmation, then deletes the file. The record is taken by value because the coroutine
// is suspended while the question is open, longer than the caller's arguments need to live. The
// page may be destroyed in that time, so the code after the wait uses local QPointers and no
// members.
QCoro::Task<> StorageManagementPage::showDeleteFileDialog(ServerRecord file)
{
    QPointer<StorageManagementPage> self = this;
    QPointer<StorageNotifier> notifier = &m_notifier;
    QPointer<core::OverlayDialog> dialog = new core::OverlayDialog(window(), false);
    dialog->setObjectName(QStringLiteral("deleteFileDialog"));
    dialog->setCardMaximumSize(QSize(440, 400));
    auto *body = new QWidget(dialog->card());
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(iconLabel(QStringLiteral("warning"), kRed, 26, body));
    auto *title = new QLabel(Lang::txt(QStringLiteral("dosya_sil")), body);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    auto *question = new QLabel(Lang::txt(QStringLiteral("dosya_silme_onay")), body);
    question->setWordWrap(true);
    column->addWidget(question);
    auto *note = new QLabel(Lang::txt(QStringLiteral("dosya_silme_uyari")), body);
    note->setObjectName(QStringLiteral("deleteNote"));
    note->setWordWrap(true);
    QColor noteFill = kOrange;
    noteFill.setAlphaF(0.12);
    note->setStyleSheet(QStringLiteral("#deleteNote { color: %1; background: %2; "
                                       "border-radius: 8px; padding: 8px; }")
                            .arg(kOrange.darker(130).name(), noteFill.name(QColor::HexArgb)));
    column->addWidget(note);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    auto *cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")), body);
    cancel->setObjectName(QStringLiteral("cancelDelete"));
    cancel->setCursor(Qt::PointingHandCursor);
    actions->addWidget(cancel);
    auto *confirm =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("delete"), Qt::white, 18),
                        Lang::txt(QStringLiteral("sil")), body);
    confirm->setObjectName(QStringLiteral("confirmDelete"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: "
                                          "none; border-radius: 8px; padding: 7px 14px; }")
                               .arg(kRed.name()));
    actions->addWidget(confirm);
    column->addLayout(actions);
    dialog->cardLayout()->addWidget(body);
    // Both buttons end the dialog with a result code, and that code is all the waiting coroutine
    // gets to know. They are connected before the dialog opens.
    connect(cancel, &QPushButton::clicked, dialog.data(), &QDialog::reject);
    connect(confirm, &QPushButton::clicked, dialog.data(), &QDialog::accept);

    // Opens without blocking, so the event loop goes on and replies still arrive while the
    // question is shown. The next line suspends this coroutine until the dialog ends.
    dialog->open();
    const int outcome = co_await widget::dialogFinished(dialog.data());
    // The dialog may already have been destroyed with its parent window. If it still exists, its
    // deletion is left to the event loop, so that code of the dialog still on the call stack can
    // finish.
    if (dialog)
        dialog->deleteLater();
    // Any result except acceptance leaves the file alone, be it the cancel button or another way
    // of closing. The same holds if the notifier went away during the wait, even when the user
    // accepted.
    if (outcome != QDialog::Accepted || !notifier)
        co_return;
    QCoro::Task<bool> deleting = notifier->deleteFile(file.objectId());
    co_await std::move(deleting);
}

} // namespace storage
