/*
 * Builds the frame of an entry page inside a given owner and hands back the parts that change
 * later. entryPage puts the busy bar above the scrolling column it gets from formColumn, then
 * fills that column with the header card, the sections and the save button. The returned struct
 * only points at widgets living in the owner's tree, so it can be copied but must not be used
 * after they are gone.
 */
#include "widget/layout/entry_page.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/display/page_sections.h"
#include "widget/layout/form_pages.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace widget {

namespace {

// Hands the subtitle label back through `subtitle`. The label starts out empty and gets its text
// from setBusy.
QFrame *entryHeader(const EntryPageOptions &options, QLabel *&subtitle)
{
    const SchemeColors colors = style::scheme();
    QFrame *header = sectionCard(options.headerName);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    QLabel *tile = iconLabel(options.icon, colors.onPrimary, 28, header);
    tile->setFixedSize(48, 48);
    // darker(130) divides the colour's brightness by 1.3, and the gradient runs from the top left
    // corner to the bottom right.
    const QString background =
        options.shadedTile
            ? QStringLiteral("qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                             "stop:0 %1,stop:1 %2)")
                  .arg(cssColor(colors.primary), cssColor(colors.primary.darker(130)))
            : cssColor(colors.primary);
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;").arg(background));
    row->addWidget(tile);
    auto *texts = new QVBoxLayout;
    texts->addWidget(textLabel(options.title, 18, true, colors.onSurface, header));
    subtitle = textLabel(QString(), 13, false, colors.onSurfaceVariant, header);
    subtitle->setObjectName(options.subtitleName);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    return header;
}

} // namespace

void EntryPage::setBusy(bool running) const
{
    // Only the widgets pointed at change, so this works on a const page. The idle text is kept in
    // the struct because the label's own text is overwritten while busy.
    busy->setVisible(running);
    subtitle->setText(running ? core::Lang::txt(QStringLiteral("islem_yapiliyor")) : idleSubtitle);
}

EntryPage entryPage(QWidget *owner, EntryPageOptions options)
{
    EntryPage page;
    page.idleSubtitle = options.subtitle;
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    page.busy = busyBar(options.busyName, owner);
    outer->addWidget(page.busy);
    // The empty name leaves the scroll area unnamed, and 0 sets no limit on the column's width.
    const FormColumn body = formColumn(QString(), 0, 20, owner);
    outer->addWidget(body.scroll, 1);
    QVBoxLayout *column = body.column;
    column->addWidget(entryHeader(options, page.subtitle));
    for (QWidget *section : std::as_const(options.sections))
        column->addWidget(section);

    SButton::Options face;
    face.width = SButton::fill;
    face.height = 56;
    face.iconData = IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("save"))};
    // Only the callback is moved out of `options` here; the save text and name read below are
    // still intact.
    face.onTab = std::move(options.onSave);
    page.save = new SButton(options.saveText, std::move(face), column->parentWidget());
    page.save->setObjectName(options.saveName);
    column->addWidget(page.save);
    // The stretch takes up spare height, so the cards and the button keep to the top on a tall
    // window.
    column->addStretch(1);
    return page;
}

} // namespace widget
