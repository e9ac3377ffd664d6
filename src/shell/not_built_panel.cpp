#include "shell/not_built_panel.h"

#include "core/i18n/lang.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

namespace {

// The colours are read from the theme in force when applied, and applied again on every theme
// change.
void applyNotBuiltColours(QFrame *frame, QLabel *icon, QLabel *heading, QLabel *note)
{
    const auto &colors = tmpl::getColors();
    const auto &custom = tmpl::getCustomColors();
    const QColor background =
        custom.pageBackground.isValid() ? custom.pageBackground : colors.surface;
    const QColor text = tmpl::legibleOn(
        colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black), background);
    const QColor muted = tmpl::legibleOn(
        colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : text, background);
    QColor border = colors.outlineOrFallback();
    border.setAlphaF(0.4);
    frame->setStyleSheet(QStringLiteral("#notBuiltFrame { border: 1px solid ") +
                         border.name(QColor::HexArgb) + QStringLiteral("; border-radius: 8px; }"));
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("construction"), muted, 48));
    if (heading)
        heading->setStyleSheet(QStringLiteral("color: ") + text.name());
    note->setStyleSheet(QStringLiteral("color: ") + muted.name());
}

} // namespace

QWidget *notBuiltPanel(const QString &title, QWidget *parent)
{
    auto *outer = new QWidget(parent);
    outer->setObjectName(QStringLiteral("notBuiltPanel"));
    auto *center = new QVBoxLayout(outer);
    auto *frame = new QFrame(outer);
    frame->setObjectName(QStringLiteral("notBuiltFrame"));
    frame->setMinimumWidth(440);
    frame->setMaximumWidth(520);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(8);
    auto *icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("notBuiltIcon"));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel *heading = nullptr;
    if (!title.isEmpty()) {
        heading = new QLabel(title, frame);
        heading->setObjectName(QStringLiteral("notBuiltTitle"));
        QFont font = heading->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        heading->setFont(font);
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        column->addWidget(heading);
    }
    auto *note = new QLabel(core::Lang::txt(QStringLiteral("bolum_henuz_hazir_degil")), frame);
    note->setObjectName(QStringLiteral("notYetAvailable"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    center->addStretch(1);
    center->addWidget(frame, 0, Qt::AlignHCenter);
    center->addStretch(1);

    applyNotBuiltColours(frame, icon, heading, note);
    QObject::connect(
        &tmpl::ActiveTheme::instance(), &tmpl::ActiveTheme::changed, outer,
        [frame, icon, heading, note] { applyNotBuiltColours(frame, icon, heading, note); });
    return outer;
}

QWidget *notBuiltPage(const QString &title, bool ownAppBar, const QString &objectName)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (ownAppBar)
        column->addWidget(new core::PageAppBar(title, QVariant(), page));
    QWidget *panel = notBuiltPanel(title, page);
    // The title bar above already names the page; a second title under it read as a doubled bar.
    if (auto *heading = panel->findChild<QLabel *>(QStringLiteral("notBuiltTitle")))
        heading->hide();
    column->addWidget(panel, 1);
    return page;
}

} // namespace shell
