#include "page/page_shell.h"

#include "core/app_context.h"
#include "core/page/navigator.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

namespace {

QColor appBarBackground()
{
    const QColor custom = tmpl::getCustomColors().pageAppBarBackground;
    return custom.isValid() ? custom : tmpl::getColors().secondary;
}

} // namespace

PageAppBar::PageAppBar(const std::optional<QString> &title, QVariant result, QWidget *parent)
    : QWidget(parent), m_back(new QToolButton(this)), m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("pageAppBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(AppContext::instance().pageAppBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QColor foreground = tmpl::getColors().onSecondary;
    setStyleSheet(QStringLiteral("#pageAppBar{background:%1;} QToolButton{border:none;color:%2;}")
                      .arg(appBarBackground().name(QColor::HexArgb),
                           foreground.name(QColor::HexArgb)));
    m_back->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("arrow_back"), foreground));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setObjectName(QStringLiteral("pageBack"));
    if (title) {
        m_back->setText(*title);
        QFont font(QStringLiteral("OpenSans"));
        font.setPixelSize(14);
        font.setWeight(QFont::Medium);
        m_back->setFont(font);
    }
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), foreground));
    m_close->setObjectName(QStringLiteral("pageClose"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(m_back);
    row->addStretch();
    row->addWidget(m_close);
    const auto close = [this, result] { Navigator::popFrom(this, result); };
    connect(m_back, &QToolButton::clicked, this, close);
    connect(m_close, &QToolButton::clicked, this, close);
}

PageShell::PageShell(QWidget *content, const std::optional<QString> &title, bool noAppBar,
                     QWidget *parent)
    : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("pageShell"));
    setAttribute(Qt::WA_StyledBackground);
    const QColor background = tmpl::getCustomColors().pageBackground;
    if (background.isValid())
        setStyleSheet(QStringLiteral("#pageShell{background:%1;}")
                          .arg(background.name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!noAppBar) {
        m_appBar = new PageAppBar(title, QVariant(), this);
        column->addWidget(m_appBar);
    }
    if (content)
        column->addWidget(content, 1);
}

} // namespace core
