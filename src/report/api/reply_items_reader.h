#pragma once

// A report reply read while its bytes arrive: the rows of the envelope's "result"."items" go
// straight into compact rows, one row at a time, and only the rest of the envelope is kept as
// text. Neither the whole body nor a parsed tree of it is ever held. Pure.

#include "report/model/compact_rows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>

namespace report {

//! Splits a reply envelope into its rows and the rest. Each element of "result"."items" is
//! parsed on its own by Qt's JSON parser and appended to `rows()` as `QJsonValue::toObject`
//! gives it (with `RowForm::text`, an element the plain check vouches for is kept as its text
//! instead, to be parsed when it is read); `envelope()` is the reply with that list emptied
//! ("items":[]), to be read as any envelope. The reply is read as Qt reads it whole: a later
//! "result" or "items" replaces an earlier one, and a reply that is no JSON fails here (a broken
//! element) or when its envelope is read (anything else), never with part of its rows passing for
//! all of them.
class ReplyItemsReader
{
public:
    enum class Error {
        none,
        //! An element of the list or a bracket that cannot stand where it stands.
        malformed,
        //! One element longer than `kMaxItemBytes`.
        itemTooLong,
        //! Nested deeper than any reply the parser takes.
        tooDeep,
        //! The reply ended inside a text, an object or a list.
        truncated,
    };

    //! The longest element taken: far above any report row, far below a whole reply.
    static constexpr qsizetype kMaxItemBytes = 16 * 1024 * 1024;
    //! As deep as Qt's parser goes: a reply it refuses for its depth is refused here too, even
    //! where the element alone would pass, and every reply it reads is read.
    static constexpr qsizetype kMaxDepth = 1024;

    explicit ReplyItemsReader(RowForm form = RowForm::parsed);

    //! Reads one chunk; false once the reply is in error (this chunk or an earlier one).
    bool feed(QByteArrayView chunk);
    //! The reply has ended; false when it is in error or ends inside a value.
    bool finish();

    Error error() const { return m_error; }
    bool failed() const { return m_error != Error::none; }
    //! The reply without the contents of its "result"."items".
    const QByteArray &envelope() const { return m_envelope; }
    CompactRows &rows() { return m_rows; }
    //! The bytes held besides the rows: the envelope so far and the element being read.
    qsizetype heldBytes() const { return m_envelope.size() + m_item.size(); }
    qint64 bytesRead() const { return m_offset; }

private:
    struct Level
    {
        char bracket;
        //! In an object: the next text is a key.
        bool expectKey;
    };

    void fail(Error error);
    //! With `RowForm::text`, keeps the element `bytes` starts with as a row's text when it is a
    //! plain object whose comma or closing bracket follows in `bytes`; returns the length up to
    //! that byte, or 0 when the element is to be read byte-wise.
    qsizetype takePlainItem(const char *bytes, qsizetype size);
    //! Reads the open element's bytes from `from` on; returns where they end (the comma or
    //! bracket after the element, an error, the chunk's end).
    qsizetype scanItem(const char *bytes, qsizetype from, qsizetype size);
    void push(char bracket);
    void endItem();
    void keyRead();

    QVarLengthArray<Level, 64> m_levels;
    QByteArray m_envelope;
    //! The element being read, between "[" and "]" so that any value parses.
    QByteArray m_item;
    //! The key being read at the envelope's or the result's level, and the last ones read.
    QByteArray m_key;
    bool m_readingKey = false;
    bool m_resultKey = false;
    bool m_itemsKey = false;
    bool m_inString = false;
    bool m_escape = false;
    //! Inside "result"."items": its level, whether an element is being read, and whether one
    //! must follow (after a comma).
    bool m_inItems = false;
    bool m_itemOpen = false;
    bool m_itemOwed = false;
    CompactRows m_rows;
    RowForm m_form;
    qint64 m_offset = 0;
    Error m_error = Error::none;
};

} // namespace report
