#pragma once

// The stored file picker, for pages of other modules that pick a file the club already stored.

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace storage {

//! Wraps a trigger of the calling page: pressing it opens the picker dialog ("dosya_secin") that
//! holds the whole storage page, where the user may also make folders, upload and delete. Tapping
//! a file's picture reports that file record ("objectId", "fileName", ...) through `selected`
//! once and closes the dialog; closing it any other way reports nothing.
class StorageSelectWidget final : public QWidget
{
    Q_OBJECT
public:
    //! Takes `trigger` into its own layout.
    explicit StorageSelectWidget(QAbstractButton *trigger, QWidget *parent = nullptr);
    ~StorageSelectWidget() override;

    QAbstractButton *trigger() const { return m_trigger; }
    //! The open picker dialog, null while none is open (for tests).
    QWidget *openDialog() const;

signals:
    void selected(const QJsonObject &file);

private:
    void open();

    QAbstractButton *m_trigger = nullptr;
    QPointer<QWidget> m_dialog;
};

} // namespace storage
