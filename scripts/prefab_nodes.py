"""The pieces the template scripts build scene templates from: a node with its transform,
components and children, the drawable shapes, and writing a template as indented JSON."""
import json
import os


def node(name, pos=None, comps=None, children=None, rot=None, active=None, scale=None, layer=None, template=None):
    """`template` nests that template under the node, as a scene file writes it: before the name."""
    n = {"template": template} if template is not None else {}
    n["name"] = name
    if active is not None: n["active"] = active
    if layer is not None: n["layer"] = layer
    t = {}
    if pos is not None: t["position"] = pos
    if rot is not None: t["rotation"] = rot
    if scale is not None: t["scale"] = scale
    if t: n["transform"] = t
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n


def box(size, color): return {"type": "BoxShape", "size": size, "color": color}
def cyl(r, h, color): return {"type": "CylinderShape", "radius": r, "height": h, "color": color}
def sph(r, color): return {"type": "SphereShape", "radius": r, "color": color}
def plane(size, color): return {"type": "PlaneShape", "size": size, "color": color}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=2)
        f.write('\n')
