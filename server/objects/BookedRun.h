#pragma once
// How a finance function called once per row of a statement, at one date, finds its rows: one
// lookup per call while the statement has asked for few, then from a book of the rows read once,
// when the statement has asked for so many that reading them costs less than the lookups left.
#include "ObjectSupport.h"
#include "StatementCache.h"

#include <map>
#include <memory>

namespace server::objects {

// What the tables of a connection hold at a moment: a book read then serves while neither this
// connection (total changes) nor another (the file's data version) has changed them since. The data
// version tells another connection's writes only once this one has begun reading after them: a
// statement that reads no table (values from a list of constants) holds no read transaction, and
// its stamp matches nothing, so that it looks each row up.
struct DataStamp {
    sqlite3_int64 changes = -1;
    unsigned dataVersion = 0;
    bool reading = false;

    static DataStamp of(sqlite3* db) {
        DataStamp stamp;
        stamp.changes = sqlite3_total_changes64(db);
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &stamp.dataVersion);
        stamp.reading = sqlite3_txn_state(db, "main") != SQLITE_TXN_NONE;
        return stamp;
    }
    bool operator==(const DataStamp& other) const {
        return reading && other.reading && changes == other.changes && dataVersion == other.dataVersion;
    }
};

// A book is a class with
//   using Section = ...;                                  // a part of its rows read at once
//   static constexpr qint64 kReadAtOneIn;
//   static qint64 rowCount(Session&, const DayBounds&, const Section&); // the rows a section's read takes
//   static std::optional<Book> open(Session&, const DayBounds&);        // empty; nullopt: cannot be booked
//   bool has(const Section&) const;                                     // the section has been read
//   bool read(Session&, const DayBounds&, const Section&);             // false: cannot be booked
// and a section is read once the statement has looked up one in kReadAtOneIn of its rows (measured
// against the cost of a read, bench/README.md): a statement that values them all pays for one read
// and a few lookups, one that values a handful never reads, and any other pays at most its lookups
// and one read. The titles' books are read by company, so that a report for one company reads its
// titles and not every company's.
template <typename Book> class BookedRun {
public:
    using Section = typename Book::Section;

    explicit BookedRun(const DayBounds& day) : m_day(day) {}

    const DayBounds& day() const { return m_day; }

    // The book to answer this call from, with the sections read so far; nullptr while there is none.
    const Book* book(Session& session) {
        sqlite3* db = session.db();
        if (m_book) {
            if (DataStamp::of(db) == m_book->stamp) return &m_book->book;
            // The statement writes to what it reads (INSERT ... SELECT): each row sees the writes.
            m_book.reset();
            m_lookUpOnly = true;
        }
        if (m_lookUpOnly) return nullptr;
        // The statement may value the rows in two places (a condition and a column), and the next
        // statements of a report value the same titles at the same date: the book stays on the
        // connection, and serves every statement until the data changes.
        std::shared_ptr<void>& shelf = StatementCache::shared(db, &kShelfTag);
        if (auto shared = std::static_pointer_cast<Stamped>(shelf)) {
            if (shared->stamp != DataStamp::of(db))
                shelf.reset(); // out of date: its memory goes now, not at the next read
            else if (shared->day == m_day.day)
                m_book = std::move(shared);
        }
        return m_book ? &m_book->book : nullptr;
    }

    // A call of the section that the book did not answer, looked up by itself: the section is read
    // into the book once the statement has asked for enough of its rows.
    void lookedUp(Session& session, const Section& section) {
        if (m_lookUpOnly) return;
        Calls& calls = m_calls[section];
        ++calls.count;
        if (++m_lookUps < kFirstCount || (calls.sized && calls.count < calls.threshold)) return;
        const Book* current = book(session);
        if (m_lookUpOnly || (current && current->has(section))) return;
        sqlite3* db = session.db();
        const DataStamp now = DataStamp::of(db);
        if (!now.reading) return; // a book read now could not be told out of date
        if (!calls.sized) {
            calls.sized = true;
            calls.threshold = Book::rowCount(session, m_day, section) / Book::kReadAtOneIn;
            if (calls.count < calls.threshold) return;
        }
        std::shared_ptr<void>& shelf = StatementCache::shared(db, &kShelfTag);
        if (!m_book) {
            auto fresh = Book::open(session, m_day);
            if (!fresh) {
                m_lookUpOnly = true;
                return;
            }
            m_book = std::make_shared<Stamped>(Stamped{std::move(*fresh), m_day.day, now});
            shelf = m_book;
        }
        if (!m_book->book.read(session, m_day, section)) {
            // Rows the book cannot hold: this run and the next ones look them up.
            if (shelf == m_book) shelf.reset();
            m_book.reset();
            m_lookUpOnly = true;
        }
    }

private:
    // Lookups before any section's rows are counted: a statement that values a handful never counts
    // them. Counted over every section, so that a statement valuing the few titles of each of many
    // companies reads their sections too.
    static constexpr qint64 kFirstCount = 64;
    static constexpr char kShelfTag = 0;

    struct Stamped {
        Book book;
        qint64 day;
        DataStamp stamp;
    };
    struct Calls {
        qint64 count = 0;
        qint64 threshold = 0; // once sized
        bool sized = false;
    };

    DayBounds m_day;
    qint64 m_lookUps = 0;
    std::map<Section, Calls> m_calls;
    bool m_lookUpOnly = false;
    std::shared_ptr<Stamped> m_book;
};

// The run of the statement kept with the function's date argument argv[index] (see dayArgument):
// nullptr when the date is NULL. SQLite keeps the run while that argument cannot change (a bind or
// a literal, as the reports pass their dates) and frees it when the statement's run ends; a date
// that changes from row to row gets a fresh run, and so a lookup, for every call.
template <typename Book>
BookedRun<Book>* bookedRun(sqlite3_context* ctx, sqlite3_value** argv, int index, const SessionState& state) {
    if (auto* kept = static_cast<BookedRun<Book>*>(sqlite3_get_auxdata(ctx, index))) return kept;
    const auto day = dayOf(argv[index], state);
    if (!day) return nullptr;
    sqlite3_set_auxdata(ctx, index, new BookedRun<Book>(*day),
                        [](void* run) { delete static_cast<BookedRun<Book>*>(run); });
    // Out of memory SQLite frees the run at once; otherwise it keeps it at least until this call returns.
    auto* run = static_cast<BookedRun<Book>*>(sqlite3_get_auxdata(ctx, index));
    if (!run) throw std::bad_alloc();
    return run;
}

} // namespace server::objects
