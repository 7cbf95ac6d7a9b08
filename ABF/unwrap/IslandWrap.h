/// The packing island of an unwrapped island: its vertices (UV as is) and triangles.
#pragma once

class OneCluster;
class UnwrapCluster;

/// A new packing island (owned by the caller) with every vertex and triangle of c.
OneCluster* MakeWrapIsland(const UnwrapCluster& c);
