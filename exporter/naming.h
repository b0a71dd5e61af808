#pragma once
// Which records an export covers and where each one's pictures go.

#include "exporter/options.h"

#include <QHash>
#include <QPair>
#include <QString>

#include <mutex>
#include <vector>

namespace exporter {

struct RecordJob {
    QString record;  // absolute path of the record
    // The picture's path without its extension: beside the record, or below --export-dir (a
    // directory argument's tree mirrored there), named after the record.
    QString outputStem;
    // --export-filename as given, which the picture is written to exactly; empty otherwise.
    QString exactOutput;
    // The record, earlier in the plan, whose pictures this one's would replace when no name
    // keeps them apart; the record is then not exported. Empty for nearly every record.
    QString sharesPicturesWith;
};

// The records of the options' inputs, in order: a file as it is given, a directory by every file
// below it with a record extension (HasAnyRecordExtension), sorted by path. Two records that would
// give the same picture name (game.psq and game.sgf) keep their extension in it (game.psq.png,
// game.sgf.png); so does a record named like another's picture of a database game or of a series
// (g-1.psq beside g.rif, whose games give g-1.png, g-2.png: g-1.psq.png). The names follow from
// the paths alone, the same whatever order the records are drawn in. Where the export writes
// records (sgf, psq), a record also keeps its extension when what it writes could fall on a record
// of the run (a.sgf's lines a-line-1.psq, a-line-2.psq beside the record a-line-2.psq:
// a.sgf-line-1.psq, a.sgf-line-2.psq). A record that still shares its name with an earlier one is
// refused (sharesPicturesWith). Directories that hold no record are listed in `emptyDirectories`;
// what their search could not take in `unreadable`.
struct RecordPlan {
    std::vector<RecordJob> jobs;
    QStringList emptyDirectories;
    // What the search of the directories could not take, one sentence each: a directory that
    // cannot be read, a record whose name is not valid UTF-8.
    std::vector<QString> unreadable;
};
RecordPlan PlanRecords(const ExportOptions& options);

// The files of the records being exported, by device and inode, so that no picture replaces one
// of them: under --force a picture's name may be a record's own (--export-filename=g.psq g.psq)
// or a link to it. The records are looked at the first time a name asked about exists (a batch
// into a new folder never does), by any thread; `jobs` must outlive it.
class RecordFiles {
public:
    explicit RecordFiles(const std::vector<RecordJob>& jobs) : jobs_(jobs) {}
    // The record whose file `path` is or leads to (through links); empty when it is none.
    QString RecordAt(const QString& path) const;

private:
    const std::vector<RecordJob>& jobs_;
    mutable std::once_flag looked_;
    mutable QHash<QPair<quint64, quint64>, QString> records_;
};

// The extension of the files the export writes: the picture type's, or the record's ("sgf",
// "psq").
QString WrittenExtension(const ExportOptions& options);

// Where the picture goes: the stem, then what the game and the picture add to the name ("-3" for
// the third game of a database, "-2" for the second diagram of a series), then the type's
// extension. Under --export-filename the additions go in front of its extension: out.png,
// out-1.png, out-2.png.
QString OutputPath(const RecordJob& job, const QString& gameSuffix, const QString& pictureSuffix,
                   PictureType type);
// The same for a file of the extension `extension` ("sgf", "psq").
QString OutputPath(const RecordJob& job, const QString& gameSuffix, const QString& pictureSuffix,
                   const QString& extension);

}  // namespace exporter
