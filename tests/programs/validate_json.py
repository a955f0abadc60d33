#!/usr/bin/python3
"""Validates modemctl's --json outputs against its JSON Schemas (Debian's python3-jsonschema).

  validate_json.py SCHEMA_DIR                 a line "NAME<TAB>JSON" on standard input is answered
                                              "ok" or "invalid: WHY" on standard output, one line
                                              each (the tests keep one such process per program);
                                              NAME is a schema's file name without .schema.json
  validate_json.py SCHEMA_DIR --check NAME... every schema is a valid schema and each NAME has one

A NAME without a schema (an unknown command, refused before it ran) may print only the error object.
"""
import json
import os
import sys

import jsonschema


def load(directory):
    schemas = {}
    for f in sorted(os.listdir(directory)):
        if f.endswith(".schema.json"):
            with open(os.path.join(directory, f)) as fh:
                schemas[f[: -len(".schema.json")]] = json.load(fh)
    return schemas


def validator_for(schemas, schema):
    cls = jsonschema.validators.validator_for(schema)
    try:  # jsonschema 4.18 and later: a registry of the schemas by their $id
        from referencing import Registry, Resource

        registry = Registry().with_resources(
            (s["$id"], Resource.from_contents(s)) for s in schemas.values())
        return cls(schema, registry=registry)
    except ImportError:  # Debian's 4.10: a resolver with a store
        store = {s["$id"]: s for s in schemas.values()}
        return cls(schema, resolver=jsonschema.RefResolver.from_schema(schema, store=store))


ONLY_ERROR = {
    "$schema": "https://json-schema.org/draft/2020-12/schema", "$id": "only-error.schema.json",
    "type": "object", "properties": {"error": {"$ref": "error.schema.json"}},
    "required": ["error"], "additionalProperties": False,
}


def main():
    schemas = load(sys.argv[1])
    if len(sys.argv) > 2 and sys.argv[2] == "--check":
        bad = 0
        for name, s in schemas.items():
            try:
                jsonschema.validators.validator_for(s).check_schema(s)
            except jsonschema.SchemaError as e:
                print(f"{name}: not a valid schema: {e.message}")
                bad += 1
        for name in sys.argv[3:]:
            if name not in schemas:
                print(f"{name}: no schema ({name}.schema.json)")
                bad += 1
        return 1 if bad else 0
    validators = {}
    for line in sys.stdin:
        name, _, text = line.rstrip("\n").partition("\t")
        try:
            instance = json.loads(text)
            if name not in validators:
                validators[name] = validator_for(schemas, schemas.get(name, ONLY_ERROR))
            errors = sorted(validators[name].iter_errors(instance), key=lambda e: list(e.absolute_path))
            answer = "ok" if not errors else "invalid: " + "; ".join(
                f"{'/'.join(map(str, e.absolute_path)) or '(top)'}: {e.message}" for e in errors[:3])
        except ValueError as e:
            answer = f"invalid: not JSON: {e}"
        print(answer, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
