#pragma once

// The frame of a page that enters one new record (a lost-property notice, a licence plate): the
// busy bar across the top and under it a scrolling column, 20 px apart, of the header card (an
// icon tile, the title and a subtitle that tells while the page is busy), the page's section
// cards and the full-width save button, the room below them left empty.

#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

namespace widget {

class SButton;

//! What an entry page puts in its frame; the texts are translated.
struct EntryPageOptions
{
    //! Names of the busy bar, the header card and its subtitle.
    QString busyName;
    QString headerName;
    QString subtitleName;
    //! The header's material icon, drawn on a 48 px tile in the primary colour.
    QString icon;
    //! The tile shades from the primary colour to a darker one instead of being flat.
    bool shadedTile = false;
    QString title;
    //! The subtitle while the page is not busy.
    QString subtitle;
    //! The section cards, top to bottom.
    QList<QWidget *> sections;
    //! The save button's label and name, and what a tap on it does.
    QString saveText;
    QString saveName;
    std::function<void()> onSave;
};

//! The parts of the frame a page keeps up to date.
struct EntryPage
{
    QProgressBar *busy = nullptr;
    QLabel *subtitle = nullptr;
    SButton *save = nullptr;
    //! The subtitle while not busy.
    QString idleSubtitle;

    //! Runs the busy bar and says "islem_yapiliyor" in the subtitle while `busy`.
    void setBusy(bool busy) const;
};

//! Lays `owner` out as an entry page; it takes over the section cards.
EntryPage entryPage(QWidget *owner, EntryPageOptions options);

} // namespace widget
