#!/usr/bin/env python3
"""Writes server/seed/otomat_satis.json: 2,000 vends of the seeded vending machines, made by
rule (no randomness), so that the file comes out the same on every run.

Each vend i (0 to 1,999) takes, in turn, one of the five shelves that hold a product and are
switched on, at that shelf's price in kuruş (the shelf's own price where it sells at it, else
the product's); a member of the seed; one of two staff users of the machine's branch; a day
1 to 180 days before the seeding (37 i mod 180, so every run of 180 vends covers each day
once); a sugar level on the coffee machine's shelf. No postings: the members' balances stay as
they were.

    python3 server/seed/tools/otomat_satis.py
"""

import json
import pathlib

COUNT = 2000
DAYS = 180

# (machine, machine name, shelf, shelf name, product, product name, kuruş, branch, way, balance,
#  sugar level)
SHELVES = [
    ("otomatMdbLobi", "Lobi MDB Otomatı", "rafLobiM1", "Su", "urunSu05lt", "Su 0,5 L", 1500,
     "subeMerkez", "mdb", "bakiye", False),
    ("otomatMdbLobi", "Lobi MDB Otomatı", "rafLobiM2", "Protein Bar", "urunPrtBar", "Protein Bar",
     8550, "subeMerkez", "mdb", "bakiye", False),
    ("otomatKahveKafe", "Kafe Kahve Otomatı", "rafKahveK1", "Sıcak İçecek 1", "urunSu05lt",
     "Su 0,5 L", 1250, "subeMerkez", "komut", "bakiye", True),
    ("otomatAtistirmalik", "Atıştırmalık Otomatı", "rafAtsA1", "A1", "urunPrtBar", "Protein Bar",
     8550, "subeAtashr", "komut", "sanalcuzdan", False),
    ("otomatAtistirmalik", "Atıştırmalık Otomatı", "rafAtsA2", "A2", "urunSu05lt", "Su 0,5 L",
     1500, "subeAtashr", "komut", "sanalcuzdan", False),
]
STAFF = {"subeMerkez": ["userAdmin1", "userSube01"], "subeAtashr": ["userStaff1", "userAdmin1"]}
MEMBERS = ["musteri001", "musteri002", "musteri003", "musteri004", "musteri005", "musteri006",
           "musteri007"]


def sale(i):
    (machine, machine_name, shelf, shelf_name, product, product_name, kurus, branch, way,
     balance, sugar) = SHELVES[(i * 7 + i // 5) % len(SHELVES)]
    return {
        "objectId": "otSatisS%04d" % (i + 1),
        "otomatId": machine,
        "otomatAdi": machine_name,
        "rafId": shelf,
        "motorAdi": shelf_name,
        "productId": product,
        "productName": product_name,
        "amountKurus": kurus,
        "toplam_tutar": kurus / 100,
        "branchId": branch,
        "userId": MEMBERS[(i * 3 + i // 7) % len(MEMBERS)],
        "bakiyeTuru": balance,
        "extra": str(i % 4) if sugar else "",
        "via": way,
        "createdUserId": STAFF[branch][(i // 3) % 2],
        "atDaysFromSeed": -(1 + (i * 37) % DAYS),
    }


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "otomat_satis.json"
    # One vend a line.
    records = ",\n".join("    " + json.dumps(sale(i), ensure_ascii=False) for i in range(COUNT))
    with open(target, "w", encoding="utf-8") as out:
        out.write('{\n  "accountNo": "100200",\n  "classes": [\n    {"className": "OtomatSatis", '
                  '"records": [\n' + records + "\n    ]}\n  ]\n}\n")


if __name__ == "__main__":
    main()
