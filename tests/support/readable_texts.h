#pragma once

// Whether the texts of a shown page read on what is painted under them, judged from a grab of
// the page as the user sees it: a colour baked at construction that no longer fits the active
// theme (light text left on a now light card, a dark link on a now black table) shows here.

#include "template/theme/theme_access.h"
#include "template/visual_templates.h"
#include "widget/display/shrink_label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace testsupport {

namespace readable_detail {

//! The colour most of `area` is painted in: the ground a text of that area stands on.
inline QColor groundOf(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    QRgb most = 0;
    int seen = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > seen) {
            seen = it.value();
            most = it.key();
        }
    }
    return QColor::fromRgb(most);
}

//! The strongest contrast of any pixel of `area` against its ground: the text's own ink.
inline qreal inkContrast(const QImage &image, const QRect &area, QColor *ground)
{
    *ground = groundOf(image, area);
    qreal strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, tmpl::contrastRatio(image.pixelColor(x, y), *ground));
    }
    return strongest;
}

} // namespace readable_detail

//! The ground under a text and how the text's ink reads on it.
struct ShownTextInk
{
    QColor ground;
    qreal contrast = 1;
};

//! How `area` of `on` (its whole rectangle when empty) reads in a grab of `page`: the ground
//! painted under it and the strongest contrast of its ink against that ground.
inline ShownTextInk inkIn(QWidget *page, const QWidget *on, QRect area = {})
{
    const QImage shot = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.devicePixelRatio();
    if (area.isEmpty())
        area = on->rect();
    QRect inPage(on->mapTo(page, area.topLeft()), area.size());
    inPage = QRect(inPage.topLeft() * scale, inPage.size() * scale).intersected(shot.rect());
    ShownTextInk ink;
    if (!inPage.isEmpty())
        ink.contrast = readable_detail::inkContrast(shot, inPage, &ink.ground);
    return ink;
}

//! A shown text and how its ink reads on the ground painted under it.
struct ShownText
{
    QString what; //!< the text and the class that draws it
    qreal contrast = 1;
    QColor ground;
};

//! The texts of `page` (labels, the kit's shrinking labels, buttons, line edits and the first rows
//! of item views) as a grab of it shows them. Disabled widgets, empty texts and parts scrolled out
//! of sight are left out.
inline QList<ShownText> shownTexts(QWidget *page)
{
    QList<ShownText> found;
    const QImage shot = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.devicePixelRatio();
    const auto judge = [&](const QString &text, const QWidget *on, QRect local) {
        QRect area(on->mapTo(page, local.topLeft()), local.size());
        area = QRect((area.topLeft() * scale), (area.size() * scale)).intersected(shot.rect());
        if (area.width() < 4 || area.height() < 4)
            return;
        ShownText shown;
        shown.what = QStringLiteral("\"%1\" (%2)")
                         .arg(text.left(40), QString::fromLatin1(on->metaObject()->className()));
        shown.contrast = readable_detail::inkContrast(shot, area, &shown.ground);
        found << shown;
    };
    const auto shown = [page](const QWidget *widget) {
        return widget->isVisibleTo(page) && widget->isEnabled() &&
               !widget->visibleRegion().isEmpty();
    };
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (shown(label) && !label->text().trimmed().isEmpty())
            judge(label->text(), label, label->contentsRect());
    }
    for (widget::ShrinkLabel *label : page->findChildren<widget::ShrinkLabel *>()) {
        if (shown(label) && !label->text().trimmed().isEmpty())
            judge(label->text(), label, label->rect());
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        if (shown(button) && !button->text().trimmed().isEmpty())
            judge(button->text(), button, button->rect());
    }
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (shown(edit) && !edit->text().trimmed().isEmpty())
            judge(edit->text(), edit, edit->rect());
    }
    for (QAbstractItemView *view : page->findChildren<QAbstractItemView *>()) {
        if (!shown(view) || !view->model())
            continue;
        const QAbstractItemModel *model = view->model();
        const int rows = std::min(model->rowCount(view->rootIndex()), 6);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QString text = index.data().toString();
                const QRect cell = view->visualRect(index).intersected(view->viewport()->rect());
                if (!text.trimmed().isEmpty() && !cell.isEmpty())
                    judge(text, view->viewport(), cell);
            }
        }
    }
    return found;
}

//! The texts of `switched` (a page that lived through a change of theme) that read worse than
//! the same texts on `fresh` (the same page made in the theme it now has), each told with its
//! contrast and ground; empty when the switched page reads as a new one. A text reading at
//! `enough` or more counts as read, whatever the fresh page has. Anti-aliased strokes of a
//! small font never show their full colour, so `enough` stands below the 4.5:1 a text colour
//! needs; a text left in the old theme's colour on the new ground stays far below it.
inline QStringList readsWorseThanFresh(QWidget *switched, QWidget *fresh, qreal enough = 3.5)
{
    QHash<QString, qreal> freshContrast;
    for (const ShownText &text : shownTexts(fresh)) {
        const auto at = freshContrast.find(text.what);
        if (at == freshContrast.end())
            freshContrast.insert(text.what, text.contrast);
        else
            *at = std::min(*at, text.contrast);
    }
    QStringList worse;
    for (const ShownText &text : shownTexts(switched)) {
        const qreal wanted = std::min(enough, freshContrast.value(text.what, enough)) - 0.15;
        if (text.contrast < wanted)
            worse << QStringLiteral("%1: %2:1 on %3, %4:1 on a new page")
                         .arg(text.what)
                         .arg(text.contrast, 0, 'f', 2)
                         .arg(text.ground.name())
                         .arg(freshContrast.value(text.what, 0), 0, 'f', 2);
    }
    return worse;
}

//! Shows a page made by `make` in a window of `size`; once `ready` holds for it, switches the
//! theme with `toggle` and shows a second page made in the new theme beside it. Returns the texts
//! of the first that read worse than the second's (`readsWorseThanFresh`), or a line saying
//! which page never got ready. Both windows are gone on return.
template <typename Page>
QStringList switchThemeOver(const std::function<Page *()> &make,
                            const std::function<bool(Page *)> &ready,
                            const std::function<void()> &toggle, QSize size = QSize(1366, 768),
                            int limitMs = 15000)
{
    const auto show = [&](std::unique_ptr<QWidget> &window) -> Page * {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Page *page = make();
        layout->addWidget(page);
        window->resize(size);
        window->show();
        return QTest::qWaitFor([&] { return ready(page); }, limitMs) ? page : nullptr;
    };
    std::unique_ptr<QWidget> switched;
    std::unique_ptr<QWidget> fresh;
    if (!show(switched))
        return {QStringLiteral("the page never got ready")};
    toggle();
    if (!show(fresh))
        return {QStringLiteral("the page made in the new theme never got ready")};
    // Restyling may wait for the next turn of the event loop, never for the page to be left.
    QStringList worse;
    (void)QTest::qWaitFor(
        [&] { return (worse = readsWorseThanFresh(switched.get(), fresh.get())).isEmpty(); }, 2000);
    return worse;
}

//! Data rows "templateName" and "dark": each of the templates, light and dark.
inline void addThemeRows()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<bool>("dark");
    for (const auto &appTemplate : tmpl::allTemplates()) {
        const QString name = appTemplate->templateName();
        for (const bool dark : {false, true})
            QTest::addRow("%s %s", qPrintable(name), dark ? "dark" : "light") << name << dark;
    }
}

} // namespace testsupport
