// Damages the data, memo and index files of a sound table, then reads and writes it. Anything but a dbf::Error that
// names one of the files is a finding.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <functional>

#include "platform/dbf/memory_file_system.h"
#include "platform/dbf/sample_table.h"

namespace {

using namespace dbf;

// Needs at least two rows, since record 2 is deleted so that the files also hold a deleted record.
// The snapshot is taken while the table is still open.
MemoryFileSystem::Contents SoundFiles(int rows) {
    MemoryFileSystem files;
    Table table = CreateSample("t.dbf", rows, {.Files = &files});
    table.Delete(table.Read(2));
    return files.Now();
}

// Runs until the input is spent, so every other choice must be drawn from it beforehand. Picking
// one of the four names uses up a byte in each round, which is what ends the loop.
void Damage(MemoryFileSystem::Contents& files, FuzzedDataProvider& input) {
    while (input.remaining_bytes() > 0) {
        std::string& bytes = files[input.PickValueInArray({"t.dbf", "t.fpt", "t.cdx", "t.cdx"})];
        const std::size_t page = input.ConsumeIntegralInRange<std::size_t>(0, bytes.size() / 512) * 512;
        // Most of the structure lies at the start of a page.
        const std::size_t offset = input.ConsumeIntegralInRange(0, input.ConsumeBool() ? 31 : 511);
        // The page chosen may start near the end of the file: in 1300 bytes, page 1024 with offset
        // 400 gives 1424, which is cut back to 1300, and the patch is then appended.
        const std::size_t at = std::min(bytes.size(), page + offset);
        const int action = input.ConsumeIntegralInRange(0, 15);
        if (action == 0) {
            bytes.resize(at);
            continue;
        }
        // Action 1 copies a page of the same file, 2 takes up to 255 bytes of input, and 3 to 15
        // take 1 to 5 bytes (3 / 3 = 1, 15 / 3 = 5).
        const std::string patch =
            action == 1 ? bytes.substr(input.ConsumeIntegralInRange<std::size_t>(0, bytes.size() / 512) * 512, 512)
                        : input.ConsumeBytesAsString(action == 2 ? input.ConsumeIntegral<std::uint8_t>() : action / 3);
        bytes.replace(at, patch.size(), patch);
    }
}

void Try(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        if (error.Path().stem() != "t")
            std::abort();
    }
}

void Read(const Table& table) {
    Try([&] { AllRows(table); });
    // Each tag has its own Try, so an error in one index still lets the next be walked.
    for (const TagDefinition& tag : table.Tags()) {
        Try([&] {
            Cursor cursor = table.NewCursor(tag.Name);
            while (cursor.Next()) {
            }
            while (cursor.Previous()) {
            }
            for (const char* key : {"0000007", "Pupil 5", "5", "20240110", "T"})
                (void)(cursor.Seek(key) && cursor.SeekNext()), (void)cursor.SeekLast(key);
            cursor.Go(1);
            cursor.Skip(2);
            cursor.Evaluate(tag.Expression);
        });
    }
    Try([&] { (void)table.Verify(); });
}

void Write(Table& table) {
    // An error leaves the lambda before Commit, and the delete below is tried all the same.
    Try([&] {
        Batch batch = table.BeginBatch();
        for (int i = 0; i < 12; ++i) {
            (void)table.Append(SampleRecord(table, 500 + i));
            (void)table.Update(table.Read(1 + i).CopyFrom(SampleRecord(table, 900 + i)));
        }
        batch.Commit();
    });
    Try([&] { table.Delete(table.Read(1)); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process; each run damages a copy.
    static const MemoryFileSystem::Contents small = SoundFiles(3);
    static const MemoryFileSystem::Contents deep = SoundFiles(120);

    FuzzedDataProvider input(data, size);
    Options options = {.Mode = input.PickValueInArray({Access::ReadWrite, Access::ReadOnly, Access::Salvage})};
    if (input.ConsumeBool())
        options.FallbackTags = kSampleTags;
    const bool writeFirst = input.ConsumeBool();
    MemoryFileSystem::Contents contents = input.ConsumeBool() ? deep : small;
    Damage(contents, input);

    MemoryFileSystem files(contents);
    options.Files = &files;
    // Write catches its own errors, so Pack is reached even after a failed write; this outer Try
    // takes those of Open and Pack.
    Try([&] {
        Table table = Table::Open("t.dbf", options);
        if (writeFirst)
            Write(table);
        Read(table);
        Write(table);
        table.Pack();
    });
    return 0;
}
