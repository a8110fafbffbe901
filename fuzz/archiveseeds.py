#!/usr/bin/env python3
"""Writes the seeds of the zip and archiveimport corpora that show archives read from their entries'
own headers: a damaged directory (a record's signature, an offset, its flags, the entry count),
Zip64 sizes in the headers (as `zip -fz` and Python's force_zip64 write them, whole, cut and to a
pipe), a compressed entry whose stream is broken, and entries whose own headers are damaged in the
middle of an archive (one or two, the last one, after a false signature in an entry's data, garbage
between entries, bytes full of signatures, an earlier export stored in a damaged entry, its own
directory damaged too, or deflated into an entry as it is), whole or cut short. Run from anywhere; the same bytes come out every time.

    python3 fuzz/archiveseeds.py
"""
import io
import pathlib
import random
import struct
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
CORPORA = [HERE / "corpus" / "zip", HERE / "corpus" / "archiveimport"]
LABEL = b"Loomwise Export File"
WHEN = (2020, 1, 1, 0, 0, 0)
ENTRIES = [
    ("Designers/Skirt.lw4", b"<project>" + b"p" * 300 + b"</project>"),
    ("MeasurePictures/chest.jpg", bytes(range(256))),
    ("MeasurePictures/chest.txt", b"Around the chest"),
]


def archive(method=zipfile.ZIP_STORED, zip64=False):
    """The entries as one archive with the export's label as comment."""
    return archive_of(ENTRIES, method, zip64)


def archive_of(entries, method=zipfile.ZIP_STORED, zip64=False):
    """The entries given as one archive with the export's label as comment."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, WHEN)
            info.compress_type = method
            with z.open(info, "w", force_zip64=zip64) as f:
                f.write(data)
        z.comment = LABEL
    return out.getvalue()


def number(data, at, size):
    return int.from_bytes(data[at:at + size], "little")


def spoilt(data, at, field):
    return data[:at] + field + data[at + len(field):]


def local_part(data):
    return data[:data.find(b"PK\x01\x02")]


def streamed64(data):
    """The entries as `zip -fz` writes them to a pipe: sizes 0xFFFFFFFF and a Zip64 field of zeros in
    each header, the check sum and sizes of 8 bytes in a descriptor after the data, and the directory's
    offset in the end record unknown (0xFFFFFFFF), as that tool leaves it."""
    entries, directory, at = b"", b"", 0
    while data[at:at + 4] == b"PK\x03\x04":
        crc, compressed, size = number(data, at + 14, 4), number(data, at + 18, 4), number(data, at + 22, 4)
        name_length, extra_length = number(data, at + 26, 2), number(data, at + 28, 2)
        name = data[at + 30:at + 30 + name_length]
        start = at + 30 + name_length + extra_length
        offset = len(entries)
        entries += (b"PK\x03\x04" + struct.pack("<HH", 45, number(data, at + 6, 2) | 8) + data[at + 8:at + 14] +
                    struct.pack("<IIIHH", 0, 0xFFFFFFFF, 0xFFFFFFFF, name_length, 20) + name +
                    struct.pack("<HHQQ", 1, 16, 0, 0) + data[start:start + compressed] +
                    b"PK\x07\x08" + struct.pack("<IQQ", crc, compressed, size))
        directory += (b"PK\x01\x02" + struct.pack("<HHH", 0x031E, 45, number(data, at + 6, 2) | 8) +
                      data[at + 8:at + 14] + struct.pack("<IIIHHHHHII", crc, compressed, size, name_length,
                                                         0, 0, 0, 0, 0, offset) + name)
        at = start + compressed
    count = len(ENTRIES)
    return (entries + directory + b"PK\x05\x06" +
            struct.pack("<HHHHIIH", 0, 0, count, count, len(directory), 0xFFFFFFFF, 0))


def with_size_past_end(data, header):
    """The entry's own header at the offset giving a compressed size past the end of any archive."""
    return spoilt(data, header + 18, b"\xff\xff\xff\x7f")


def flood():
    """Headers that each want a data descriptor, descriptors that close none, then a whole entry."""
    wanting = (b"PK\x03\x04" + struct.pack("<HHHHHIIIHH", 20, 8, 0, 0, 0, 0, 0, 0, 1, 0) + b"n" +
               b"PK\x07\x08" + struct.pack("<III", 0, 1, 1))
    return b"PK\x03\x04PK\x07\x08" * 500 + wanting * 500 + local_part(archive())


def seeds():
    stored = archive()
    directory = stored.find(b"PK\x01\x02")
    second_record = stored.find(b"PK\x01\x02", directory + 4)
    end = stored.rfind(b"PK\x05\x06")
    zip64 = archive(zip64=True)
    deflated = archive(zipfile.ZIP_DEFLATED)
    picture = deflated.find(b"PK\x03\x04", 4)
    picture_data = picture + 30 + number(deflated, picture + 26, 2) + number(deflated, picture + 28, 2)
    second = stored.find(b"PK\x03\x04", 4)
    third = stored.find(b"PK\x03\x04", second + 4)
    lost_second = with_size_past_end(stored, second)
    false_signature = list(ENTRIES)
    false_signature[0] = (ENTRIES[0][0], b"<project>PK\x03\x04 is no header</project>")
    with_false = archive_of(false_signature)
    garbage = stored[:third] + b"garbage!" + stored[third:]
    nested = archive_of([ENTRIES[0], ("Config/earlier.zip", stored), ENTRIES[2]])
    nested_lost = with_size_past_end(nested, nested.find(b"PK\x03\x04", 4))
    # Both of the earlier export's sizes past the end and its own directory's first record spoilt.
    nested_spoilt = spoilt(spoilt(nested_lost, nested.find(b"PK\x03\x04", 4) + 22, b"\xff\xff\xff\x7f"),
                           nested.find(b"PK\x01\x02"), b"PX")
    # An earlier export of bytes that do not shrink, deflated into an entry as stored blocks.
    noise = random.Random(7).randbytes(20000)
    deflated_nested = archive_of([ENTRIES[0], ("Config/earlier.zip", archive_of([("noise.bin", noise)]))],
                                 zipfile.ZIP_DEFLATED)
    return {
        "lost-middle-header.zip": lost_second,
        "lost-middle-header-cut.zip": lost_second[:third + 60],
        "lost-two-headers-cut.zip": local_part(with_size_past_end(lost_second, third)),
        "lost-last-header.zip": with_size_past_end(stored, third),
        "lost-after-false-signature.zip":
            local_part(with_size_past_end(with_false, with_false.find(b"PK\x03\x04", 4))),
        "garbage-between-entries.zip": local_part(garbage),
        "lost-first-signature.zip": spoilt(stored, 0, b"PX"),
        "signature-flood.zip": flood(),
        "stored-archive-in-lost-entry.zip": nested_lost,
        "stored-archive-in-lost-entry-cut.zip": nested_lost[:nested_lost.rfind(b"PK\x01\x02") - 10],
        "stored-archive-spoilt-directory-cut.zip": nested_spoilt[:nested.rfind(b"PK\x01\x02") - 10],
        "stored-archive-spoilt-last-record-cut.zip":
            spoilt(nested_spoilt, nested.rfind(b"PK\x01\x02", 0, nested.find(b"PK\x05\x06")), b"PX")
            [:nested.rfind(b"PK\x01\x02") - 10],
        "stored-archive-spoilt-end-cut.zip":
            spoilt(spoilt(nested_lost, nested.find(b"PK\x03\x04", 4) + 22, b"\xff\xff\xff\x7f"),
                   nested.find(b"PK\x05\x06"), b"PX")[:nested.rfind(b"PK\x01\x02") - 10],
        "stored-archive-spoilt-signature-cut-inside.zip":
            spoilt(nested, nested.find(b"PK\x03\x04", 4), b"PX")[:nested.find(b"PK\x01\x02") - 10],
        "stored-archive-long-name-cut-inside.zip":
            spoilt(nested, nested.find(b"PK\x03\x04", 4) + 26, b"\xff\xff")[:nested.find(b"PK\x01\x02") - 10],
        "stored-archive-spoilt-first-record-and-end-cut.zip":
            spoilt(nested_spoilt, nested.find(b"PK\x05\x06") + 2, b"X")[:nested.rfind(b"PK\x01\x02") - 10],
        "stored-archive-long-name-spoilt-record-cut-in-end.zip":
            spoilt(spoilt(nested, nested.find(b"PK\x03\x04", 4) + 26, b"\xff\xff"), nested.find(b"PK\x01\x02"),
                   b"X")[:nested.find(b"PK\x05\x06") + 20],
        "deflated-archive-cut-inside.zip":
            deflated_nested[:deflated_nested.find(b"noise.bin") + 100],
        "damaged-directory-record.zip": spoilt(stored, second_record, b"PX"),
        "damaged-directory-offset.zip": spoilt(stored, directory + 42, struct.pack("<I", 7)),
        "damaged-entry-count.zip": spoilt(stored, end + 8, struct.pack("<HH", 4, 4)),
        "damaged-directory-flags.zip": spoilt(stored, directory + 8, b"\x01"),
        "damaged-header-and-directory.zip": spoilt(spoilt(stored, stored.find(b"PK\x03\x04", 4) + 18,
                                                          b"\xff\xff\xff\x7f"), second_record, b"PX"),
        "zip64-sizes.zip": zip64,
        "zip64-cut.zip": local_part(zip64)[:-100],
        "zip64-damaged-directory.zip": spoilt(zip64, zip64.find(b"PK\x01\x02") + 42, struct.pack("<I", 7)),
        "zip64-streamed-pipe.zip": streamed64(stored),
        "zip64-streamed-cut.zip": local_part(streamed64(stored))[:-4],
        "broken-deflate-stream.zip": spoilt(deflated, picture_data, b"\x07"),
    }


def main():
    for name, data in seeds().items():
        for corpus in CORPORA:
            (corpus / name).write_bytes(data)


if __name__ == "__main__":
    main()
