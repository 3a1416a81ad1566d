SELECT /*PRG# 8425*/
                t.sif
               ,t.descricao_linha
               ,t.total_abatido
               ,t.data_abate
               ,t.id_linha_producao
               ,t.data_fechamento_camara
               ,t.data
               ,t.id_camara
               ,t.numero_camara
               ,t.camara
               ,t.desc_maturacao
               ,t.usuario
               ,t.DescricaofiltroCamara
               ,count(*)  total_camara
      
FROM (
SELECT
        'Serviço de Inspeção Federal - '|| CASE WHEN (NOT (LP.SIF IS NULL)) AND (NOT (LP.LOCAL_PRODUCAO IS NULL)) THEN
                                 LP.SIF||' - '||LP.LOCAL_PRODUCAO
                         ELSE (EMP.SIF||' - '|| NVL(LP.LOCAL_PRODUCAO,(EMP.CIDADE || '-' || EMP.UF))) END SIF
       ,TO_CHAR(LP.ID_LINHA_PRODUCAO) || ' - ' || LP.DESCRICAO DESCRICAO_LINHA
       ,KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE) TOTAL_ABATIDO
       ,l.DATA DATA_ABATE
       ,LP.ID_LINHA_PRODUCAO
       ,H.DATA_FECHAMENTO_CAMARA
       ,NVL(H.DATA_FECHAMENTO_CAMARA,SYSDATE) DATA
       ,C.ID_CAMARA
       ,C.NUMERO_CAMARA
       ,C.NUMERO_CAMARA||' - '||C.DESCRICAO CAMARA
       ,DECODE(H.MATURACAO,1,'MATURAÇÃO','SEM MATURAÇÃO') DESC_MATURACAO
       ,TRIM(USER) USUARIO
       , count(1) over(partition by c.id_camara) total_camara 
       ,h.id_historico_abertura_camara
       ,NVL(SUBSTR((SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1), 1, 160), '<Todas>') DescricaofiltroCamara
  FROM  KORVA_FIS.EMPRESA EMP
       ,KORVA_PCP.LINHA_PRODUCAO LP
       ,KORVA_PEC.ORDEM_COMPRA_GADO OC
       ,KORVA_PEC.LOTE_ABATE L
       ,KORVA_PEC.DESTINO_ABATE DA
       ,KORVA_PEC.REGISTRO_ABATE R
       ,KORVA_MAT.ENDERECO_ALMOXARIFADO E
       ,KORVA_MAT.CAMARA C
       ,(SELECT HH.DATA_FECHAMENTO_CAMARA
               ,HH.MATURACAO
               ,HH.ID_HISTORICO_ABERTURA_CAMARA
               ,HH.ID_CAMARA               
           FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA HH
          WHERE HH.DATA_ABATE = :DATA_ABATE) H
 WHERE EMP.CODIGO_EMPRESA         = LP.CODIGO_EMPRESA
   AND OC.CODIGO_EMPRESA          = LP.CODIGO_EMPRESA
   AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
   AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
   AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA,NVL(R.PROCEDENCIA_CLASSFINAL, L.ID_DESTINO_ABATE))
   AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
   AND R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
   AND E.ID_CAMARA                = C.ID_CAMARA
   AND C.ID_CAMARA                = H.ID_CAMARA(+)
   AND C.ATIVO = 1
   AND C.TIPO_CAMARA = 'C'
   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1
                            UNION ALL
                           SELECT C2.CODIGO_CAMARA FROM KORVA_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1))
   AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
   AND R.DATA_ABATE               = :DATA_ABATE
   AND (((:FILTRARPROCEDENCIA = 1) AND
         (DA.SIGLA IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3))) OR
        (:FILTRARPROCEDENCIA = 0))
   AND (((:FILTRARLOTE = 1) AND
         (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
        (:FILTRARLOTE = 0))

   union all

   SELECT
        'Serviço de Inspeção Federal - '|| CASE WHEN (NOT (LP.SIF IS NULL)) AND (NOT (LP.LOCAL_PRODUCAO IS NULL)) THEN
                                 LP.SIF||' - '||LP.LOCAL_PRODUCAO
                         ELSE (EMP.SIF||' - '|| NVL(LP.LOCAL_PRODUCAO,(EMP.CIDADE || '-' || EMP.UF))) END SIF
       ,TO_CHAR(LP.ID_LINHA_PRODUCAO) || ' - ' || LP.DESCRICAO DESCRICAO_LINHA
       ,KORVA_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(:ID_LINHA_PRODUCAO, :DATA_ABATE) TOTAL_ABATIDO
       ,l.DATA DATA_ABATE
       ,LP.ID_LINHA_PRODUCAO
       ,H.DATA_FECHAMENTO_CAMARA
       ,NVL(H.DATA_FECHAMENTO_CAMARA,SYSDATE) DATA
       ,C.ID_CAMARA
       ,C.NUMERO_CAMARA
       ,C.NUMERO_CAMARA||' - '||C.DESCRICAO CAMARA
       ,DECODE(H.MATURACAO,1,'MATURAÇÃO','SEM MATURAÇÃO') DESC_MATURACAO
       ,TRIM(USER) USUARIO
       , count(1) over(partition by c.id_camara) total_camara
       ,h.id_historico_abertura_camara
       ,NVL(SUBSTR((SELECT TO_CHAR(WM_CONCAT(NUMERO)) FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1), 1, 160), '<Todas>') DescricaofiltroCamara
  FROM  KORVA_FIS.EMPRESA EMP
       ,KORVA_PCP.LINHA_PRODUCAO LP
       ,KORVA_PEC.ORDEM_COMPRA_GADO OC
       ,KORVA_PEC.LOTE_ABATE L
       ,KORVA_PEC.DESTINO_ABATE DA
       ,KORVA_PEC.REGISTRO_ABATE R
       ,KORVA_MAT.ENDERECO_ALMOXARIFADO E
       ,KORVA_MAT.CAMARA C
       ,(SELECT HH.DATA_FECHAMENTO_CAMARA
               ,HH.MATURACAO
               ,HH.ID_HISTORICO_ABERTURA_CAMARA
               ,HH.ID_CAMARA
           FROM KORVA_PEC.HISTORICO_ABERTURA_CAMARA HH
          WHERE HH.DATA_ABATE = :DATA_ABATE) H
 WHERE EMP.CODIGO_EMPRESA         = LP.CODIGO_EMPRESA
   AND OC.CODIGO_EMPRESA          = LP.CODIGO_EMPRESA
   AND OC.ID_LINHA_PRODUCAO       = LP.ID_LINHA_PRODUCAO
   AND OC.ID_ORDEM_COMPRA_GADO    = L.ID_ORDEM_COMPRA_GADO
   AND DA.ID_DESTINO_ABATE        = NVL(R.PROCEDENCIA_CAMARA_B, NVL(R.PROCEDENCIA_CLASSFINAL_B, L.ID_DESTINO_ABATE))
   AND L.ID_LOTE_ABATE            = R.ID_LOTE_ABATE
   AND nvl(R.ID_ENDERECO_ALMOXARIFADO_B,  R.ID_ENDERECO_ALMOXARIFADO)  = E.ID_ENDERECO_ALMOXARIFADO
   AND E.ID_CAMARA                = C.ID_CAMARA
   AND C.ID_CAMARA                = H.ID_CAMARA(+)
   AND C.ATIVO = 1
   AND C.TIPO_CAMARA = 'C'
   AND C.CODIGO_CAMARA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1
                            UNION ALL
                           SELECT C2.CODIGO_CAMARA FROM KORVA_MAT.CAMARA C2 WHERE NOT EXISTS(SELECT 1 FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 1))
   AND LP.ID_LINHA_PRODUCAO       = :ID_LINHA_PRODUCAO
   AND R.DATA_ABATE               = :DATA_ABATE
   AND (((:FILTRARPROCEDENCIA = 1) AND
         (DA.SIGLA IN (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3))) OR
        (:FILTRARPROCEDENCIA = 0))
   AND (((:FILTRARLOTE = 1) AND
         (L.SEQUENCIA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4))) OR
        (:FILTRARLOTE = 0))
   )t
group by  t.sif
               ,t.descricao_linha
               ,t.total_abatido
               ,t.data_abate
               ,t.id_linha_producao
               ,t.data_fechamento_camara
               ,t.data
               ,t.id_camara
               ,t.numero_camara
               ,t.camara
               ,t.desc_maturacao
               ,t.usuario
               ,t.DescricaofiltroCamara

ORDER BY NUMERO_CAMARA,DATA
