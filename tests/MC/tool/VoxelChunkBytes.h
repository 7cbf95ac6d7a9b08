// The voxel tool's save chunks as the scene file sees them: the bytes the tool writes into chunk
// i (a counting pass first, then the same bytes), those bytes read back into chunk i, and the
// bytes of a file once every pending write has ended.
#pragma once

#include "ClassEngine/reflection/BinStreamCounter.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/tool/VoxelSculptTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace voxchunks {

using Bytes = std::vector<unsigned char>;

inline Bytes Of(MemoryBinStream& s) { return Bytes(s.GetData(), s.GetData() + s.Size()); }

inline Bytes FileBytes(const std::string& path) {
    MT_ChunksWriter::EndAll();
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes Chunk(int index) {
    m_VoxelSculptTool.SaveChunkIndex = index;
    BinStreamCounter counter;
    m_VoxelSculptTool.SaveData(counter);
    MemoryBinStream s;
    m_VoxelSculptTool.SaveData(s);
    EXPECT_EQ(counter.Size(), s.Size()) << "chunk " << index;
    return Of(s);
}

inline void Load(int index, const Bytes& data) {
    MemoryBinStream s;
    if (!data.empty()) s.Write(data.data(), static_cast<long long>(data.size()));
    s.SetReadPos(0);
    m_VoxelSculptTool.SaveChunkIndex = index;
    m_VoxelSculptTool.LoadData(s);
}

}  // namespace voxchunks
