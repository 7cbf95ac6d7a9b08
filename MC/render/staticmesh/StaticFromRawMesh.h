/// Render meshes made once from a polygon mesh container and drawn every frame by the room's
/// previews (the raw mesh being placed, primitives, curve profiles, cloth, the shader preview
/// sphere, the sky sphere). Each returns a new `StaticMesh` owned by the caller, or null when the
/// container holds no polygon of three or more corners. Polygons are fanned (c0, c(i-1), ci);
/// indices are 16-bit up to 59999 vertices, else 32-bit. A polygon naming an index the container
/// lacks is left out (the per-position meshes, whose normals are computed over the whole stream,
/// are then null); a polygon running past the end of the stream ends it. A mesh asks for its
/// shader at its first draw (or `getShader`): one drawn only under its caller's shader never
/// builds it.
#pragma once

class BaseMesh;
class StaticMesh;
namespace comms {
class cMeshConatainer;
}

/// One vertex per position with the recomputed vertex normal; u = 1 on every vertex used by a
/// polygon of an object named "..._negative...", else 0; shader "mpreview". Above 6,000,000
/// positions it is `CreateStaticFromRawMesh2`.
StaticMesh* CreateStaticFromRawMesh(comms::cMeshConatainer* mesh);
/// A flat-shaded mesh: one vertex per polygon corner with the polygon's normal, u = 1 on polygons
/// of "_negative" objects, shader "mpreview"; of a stream longer than 2,800,000 records only the
/// polygons whose head position is a multiple of (length / 2,800,000 + 1) are kept. The
/// container's normals are neither computed nor used.
StaticMesh* CreateStaticFromRawMesh2(comms::cMeshConatainer* mesh);
/// Position and negated vertex normal per position, no shader. Above 1,000,000 positions it is
/// `CreateStaticFromRawMesh2`.
StaticMesh* CreateStaticFromRawMeshMC(comms::cMeshConatainer* mesh);
/// As `CreateStaticFromRawMeshMC`, whatever the size.
StaticMesh* CreateStaticFromRawMeshMV(comms::cMeshConatainer* mesh);
/// One vertex per texture coordinate (a mesh laid out by its texture, the sky sphere): zero
/// normal, the texture coordinate as (u, v), the position of the last corner that names it;
/// shader "skypreview".
StaticMesh* CreateStaticFromRawMeshUV(comms::cMeshConatainer* mesh);
/// Deletes a render mesh made for a device that has since been freed: its buffer ids name
/// nothing of the present device, or another mesh's buffers there, so they are dropped, not freed.
void DeleteMeshOfGoneDevice(BaseMesh* mesh);
