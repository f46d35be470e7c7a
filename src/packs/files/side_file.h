#pragma once

#include "packs/files/json_files.h"

/// A JSON file beside the packs, held in memory as one `Record`.
template <class Record>
class SideFile : public Object
{
public:
    /// False, with `Data` unchanged, when the file is missing or unreadable.
    virtual bool Load(const std::string& file_name) { return SimpleJsonReader::ReadFromFile(Data, file_name); }

    bool Save(const std::string& file_name) const { return SimpleJsonWriter::WriteToFile(Data, file_name); }

    Ref<Record> Data = New<Record>();

protected:
    /// Adds these members to the description of a subclass.
    template <class Builder>
    static Builder DescribeSideFile(Builder type)
    {
        return type.Constructor()
            .Field("Data", &SideFile::Data)
            .Method("Load", &SideFile::Load)
            .Method("Save", &SideFile::Save);
    }
};
