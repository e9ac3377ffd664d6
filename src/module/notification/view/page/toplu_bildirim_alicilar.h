#pragma once

// The recipients dialog body of a bulk notification: the count above the list of members
// (`AliciListModel` painted by `AliciDelegate`, public/recipient_list.h).

#include "module/notification/public/recipient_list.h"

#include <QWidget>

class QLabel;
class QListView;

namespace notification {

//! The recipients view of the dialog: a full-width box with a person icon, the number of
//! recipients in bold and "alici_sayisi", and under it the list. The number follows removals.
class AliciListesi final : public QWidget
{
    Q_OBJECT
public:
    explicit AliciListesi(AliciListModel *model, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    QLabel *countLabel() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshCount();

    AliciListModel *m_model;
    QListView *m_list;
    QLabel *m_count;
};

} // namespace notification
