/// Installs the services the painting tools give to the layers below them: the dependence of
/// the pen's point routines, the per-stroke cache clearing and the stamp mode of the frame steps,
/// the pick keys and the cursor read-out of the frame step, and the topological symmetry's
/// parent list, face frames and mirrored pen; the render room's flight through the stored views.
#pragma once

void InstallPenToolServices();
