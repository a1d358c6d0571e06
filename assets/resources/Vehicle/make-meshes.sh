#!/bin/sh
# Regenerates the vehicle's OBJ meshes in this folder from their side-view
# outlines with the mesh tools: sh make-meshes.sh path/to/hayride-tools
# Outlines are in metres, in the frame of the object that shows them.
set -eu
tools=${1:-../../../build/release/hayride-tools}
cd "$(dirname "$0")"
mesh() { name=$1; front=$2; back=$3; shift 3; "$tools" extrude --front "$front" --back "$back" "$@" > "$name.obj"; }

# Tractor bodies: hood in front, cab behind; the second look has a rounded roof.
mesh Tractor0 -0.45 0.45  -1.25 -0.35  1.55 -0.35  1.66 -0.12  1.6 0.18  1.45 0.3  -0.22 0.3  -0.3 1.22  -1.32 1.22  -1.3 1.1
mesh Tractor1 -0.45 0.45  -1.25 -0.35  1.55 -0.35  1.66 -0.12  1.6 0.18  1.45 0.3  -0.22 0.3  -0.28 1.14  -0.45 1.3  -1.12 1.3  -1.3 1.14
# Mudguard arching over the back wheel (centre at 0, 0; tyre radius 0.55).
mesh Mudguard -0.64 -0.16  -0.72 0  -0.62 0  -0.53 0.31  -0.31 0.53  0 0.62  0.31 0.53  0.53 0.31  0.62 0  0.72 0  0.63 0.36  0.36 0.63  0 0.72  -0.36 0.63  -0.63 0.36
# Engine grille and the stripe along the hood.
mesh Grille -0.47 -0.44  1.5 -0.3  1.6 -0.1  1.56 0.14  1.44 0.24  1.38 0.24  1.38 -0.3
# Wagon sides: a plank box with a darker rim, one long and one short.
mesh WagonLong -0.32 0.32  -2.2 -0.08  2.2 -0.08  2.2 0.5  2.08 0.5  2.08 0.08  -2.08 0.08  -2.08 0.5  -2.2 0.5
mesh WagonShort -0.32 0.32  -1.1 -0.08  1.1 -0.08  1.1 0.5  0.98 0.5  0.98 0.08  -0.98 0.08  -0.98 0.5  -1.1 0.5
