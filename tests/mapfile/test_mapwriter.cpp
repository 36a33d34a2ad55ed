// Writing through a device that fails on purpose: each failure is reported with its reason, and
// nothing that failed is committed.

#include <gtest/gtest.h>

#include <QBuffer>

#include <string>

#include "mapfile/mapwriter.h"

namespace plinthor {
namespace {

// A buffer that refuses to open, or takes only its first bytes.
class FailingDevice : public QBuffer {
    Q_OBJECT

  public:
    // None hands everything to QBuffer; Open refuses to open and sets a reason; ShortWrite keeps
    // at most the accepted number of bytes from each write; WriteError rejects every write with -1
    // and sets a reason.
    enum class Fault { None, Open, ShortWrite, WriteError };
    explicit FailingDevice(Fault fault, qint64 accepted = 0) : fault_(fault), accepted_(accepted) {}

    // The reason is set before returning false, so errorString() reads "Permission denied" and the
    // device stays closed.
    bool open(OpenMode mode) override {
        if (fault_ == Fault::Open) {
            setErrorString(QStringLiteral("Permission denied"));
            return false;
        }
        return QBuffer::open(mode);
    }

  protected:
    // With ShortWrite and 4 accepted, writing the ten bytes "0123456789" stores "0123" and returns
    // 4, which the short write case expects as "only 4 of 10 bytes".
    qint64 writeData(const char* data, qint64 length) override {
        switch (fault_) {
            case Fault::ShortWrite:
                return QBuffer::writeData(data, std::min(length, accepted_));
            case Fault::WriteError:
                setErrorString(QStringLiteral("No space left on device"));
                return -1;
            default:
                return QBuffer::writeData(data, length);
        }
    }

  private:
    Fault fault_;
    qint64 accepted_;
};

class FakeTarget : public AtomicTarget {
  public:
    // The device is always built to accept 4 bytes; that count matters only for ShortWrite.
    explicit FakeTarget(FailingDevice::Fault fault, bool commitFails = false)
        : device_(fault, 4), commitFails_(commitFails) {}
    QIODevice& device() override { return device_; }
    // committed records the outcome, so it stays false both when commit fails and when commit is
    // never called.
    bool commit() override {
        committed = !commitFails_;
        return committed;
    }
    std::string commitError() const override { return "Rename failed"; }
    void cancel() override { cancelled = true; }

    FailingDevice device_;
    bool committed = false;
    bool cancelled = false;

  private:
    bool commitFails_;
};

TEST(WriteThrough, EveryStepThatFailsIsReportedAndNothingFailedIsCommitted) {
    using Fault = FailingDevice::Fault;
    struct Case {
        const char* name;
        Fault fault;
        bool commitFails;
        bool ok;
        std::string error;
        bool cancelled;
        bool committed;
    };
    // Each row gives the fault and whether commit fails, then the expected ok, error text, cancel
    // and commit; a failed commit expects no cancel.
    const Case cases[] = {
        {"all well", Fault::None, false, true, "", false, true},
        {"failed open", Fault::Open, false, false, "Permission denied", true, false},
        {"short write", Fault::ShortWrite, false, false,
         "only 4 of 10 bytes could be written (the disk may be full)", true, false},
        {"write error", Fault::WriteError, false, false, "No space left on device", true, false},
        {"failed commit", Fault::None, true, false, "Rename failed", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTarget target(c.fault, c.commitFails);
        const WriteResult result = writeThrough(target, "0123456789");
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(target.cancelled, c.cancelled);
        EXPECT_EQ(target.committed, c.committed);
        // The contents are checked only on success, since a failing device may hold partial bytes.
        if (c.ok) {
            EXPECT_EQ(target.device_.data(), QByteArray("0123456789"));
        }
    }
}

TEST(WriteBytes, WritesIntoADeviceAlreadyOpen) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    // The "\r\n" checks that line endings are written unchanged.
    const WriteResult result = writeBytes(buffer, "map\r\n");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(buffer.data(), QByteArray("map\r\n"));
}

}  // namespace
}  // namespace plinthor

#include "test_mapwriter.moc"
